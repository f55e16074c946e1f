"""A private Linux desktop for one black-box test of the native program.

Each Desktop has its own temporary HOME and XDG folders, a virtual X display, a session bus
with the accessibility bus on it, a second bus that stands in for the system bus and carries
the NetworkManager stand-in, and an XEmbed tray host. The test sees only what a user or the
desktop sees: windows, the widgets' texts through the accessibility bus, the tray icon's
window, the database through the sqlite3 command, the autostart file, processes and exit codes.
"""

import atexit
import os
import re
import subprocess

from private_session import PROGRAM, PrivateSession, wait_for

PROGRAM_KEY = "HKEY_LOCAL_MACHINE\\Software\\Sekundar"


class Session(PrivateSession):
    """The display, the session bus and the accessibility bus of one test process. The
    accessibility client connects once per process, so these outlive each test's Desktop."""

    _current = None

    @classmethod
    def get(cls):
        if cls._current is None:
            cls._current = cls()
        return cls._current

    def __init__(self):
        super().__init__("sekundar-session-")
        self.env["XDG_RUNTIME_DIR"] = self._dir("runtime", 0o700)
        self._no_notification_server_on_demand()
        atexit.register(self.close)
        self.env["DISPLAY"] = ":" + self.start_announcing(
            lambda fd: ["Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten",
                        "tcp"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus("session", session_services=True)
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            what="the accessibility bus")
        os.environ.update(self.env)  # the accessibility client of this process reads them

    def _no_notification_server_on_demand(self):
        """The bus starts the desktop's services on demand, and a notification server that is
        installed (dunst, mako) would answer for org.freedesktop.Notifications: this file, in the
        folder that the bus reads first, names one that cannot start, so that a test has the
        server that it starts itself, or none."""
        services = self._dir("runtime/dbus-1/services")
        with open(os.path.join(services, "org.freedesktop.Notifications.service"), "w") as file:
            file.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n")


class Desktop(PrivateSession):
    """One test's desktop: fresh folders, a stand-in system bus with NetworkManager, a tray
    host, on the process's session."""

    def __init__(self, with_network_manager=True, with_tray=True):
        session = Session.get()
        super().__init__("sekundar-e2e-")
        self.env.update(session.env)
        self.env.update(self._home())
        self.env.update({
            "LC_TIME": "ru_RU.UTF-8",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
        })
        try:
            self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.start_bus("system")
            self.network = None
            if with_network_manager:
                from network import NetworkManagerStandIn

                self.network = NetworkManagerStandIn(self)
            if with_tray:
                self.start_tray()
        except BaseException:
            self.close()
            raise

    # --- set-up ---

    def start_tray(self):
        self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                    "--width", "120", "--height", "32", "--SetDockType", "false",
                    "--transparent", "false"])
        wait_for(lambda: self.xdotool("search", "--classname", "trayer"), what="the tray host")

    # --- the program ---

    def start(self, *args, read_only=None):
        """Starts the program; `read_only` names a folder that it then sees mounted read-only,
        which even root cannot write."""
        if read_only is None:
            return self.spawn([PROGRAM, *args])
        script = 'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" && shift && exec "$@"'
        return self.spawn(["unshare", "--mount", "sh", "-c", script, "sh", read_only, PROGRAM,
                           *args])

    def start_main(self, *args, read_only=None):
        """Starts the program and waits until its main window exists (shown or not)."""
        process = self.start(*args, read_only=read_only)
        wait_for(lambda: process.poll() is not None or self.application() is not None,
                 what="the program's accessibility entry")
        return process

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.split() if result.returncode == 0 else []

    def visible_windows(self, title):
        """The mapped windows whose title begins as `title` does. xdotool matches names byte by
        byte in the C locale, so only the title's leading ASCII part is matched."""
        prefix = title.encode().split(b" -")[0].decode()
        ascii_prefix = "".join(c for c in prefix if ord(c) < 128)
        return self.xdotool("search", "--onlyvisible", "--name", "^" + re.escape(ascii_prefix))

    def tray_icon(self):
        """The window of the program's icon in the tray host, or None."""
        for window in self.xdotool("search", "--onlyvisible", "--classname", "sekundar"):
            x, y, width, height = self.geometry(window)
            if width <= 64 and height <= 64:
                return window
        return None

    def screenshot_ppm(self):
        """The whole screen as a binary PPM picture."""
        from Xlib import X, display

        screen = display.Display(self.env["DISPLAY"])
        try:
            root = screen.screen().root
            geometry = root.get_geometry()
            image = root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        finally:
            screen.close()
        # 32 bits a pixel: blue, green, red and a spare byte.
        data = image.data
        rgb = bytearray(geometry.width * geometry.height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return b"P6 %d %d 255\n" % (geometry.width, geometry.height) + bytes(rgb)

    def geometry(self, window):
        result = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                env=self.env, capture_output=True, text=True, check=True)
        values = dict(line.split("=", 1) for line in result.stdout.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # --- what the accessibility bus shows ---

    def application(self):
        import accessibility

        running = {p.pid for p in self.processes if p.poll() is None}
        return accessibility.application("Sekundar", running)

    # --- the store and the autostart file ---

    @property
    def autostart_file(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "autostart", "sekundar.desktop")

    def stored(self, name, key=PROGRAM_KEY):
        """(type, hex bytes) of a stored value, or None."""
        rows = self.sql(
            "SELECT type, hex(data) FROM reg WHERE key = '{}' COLLATE NOCASE AND name = '{}' "
            "COLLATE NOCASE;".format(key.replace("'", "''"), name.replace("'", "''")))
        if not rows.strip():
            return None
        value_type, data = rows.strip().split("|")
        return int(value_type), data

    def store(self, name, value_type, hex_bytes, key=PROGRAM_KEY):
        self._dir("home/.local/share/sekundar", 0o700)
        # A value's key is a row of its own, which the store's reader opens first.
        self.sql("INSERT OR IGNORE INTO reg(key) VALUES('{0}');"
                 "DELETE FROM reg WHERE key = '{0}' COLLATE NOCASE AND name = '{1}' COLLATE NOCASE;"
                 "INSERT INTO reg(key, name, type, data) VALUES('{0}', '{1}', {2}, x'{3}');"
                 .format(key, name, value_type, hex_bytes))

    def store_text(self, name, text, key=PROGRAM_KEY):
        """Stores a REG_SZ as the program keeps one: SQLite text."""
        self.store(name, 1, "", key)
        self.sql("UPDATE reg SET data = CAST(x'{0}' AS TEXT) WHERE key = '{1}' COLLATE NOCASE "
                 "AND name = '{2}' COLLATE NOCASE;".format(text.encode().hex(), key, name))
