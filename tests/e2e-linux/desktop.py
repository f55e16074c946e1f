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
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PROGRAM = os.environ.get("SEKUNDAR_PROGRAM", os.path.join(REPO, "build", "linux", "sekundar"))
NM_TEMPLATE = os.path.join(REPO, "tests", "linux", "nm_template.py")

MAIN_TITLE = "Sekundar - счетчик времени в интернете"
PROGRAM_KEY = "HKEY_LOCAL_MACHINE\\Software\\Sekundar"

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  {servicedirs}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <allow user="*"/>
  </policy>
</busconfig>
"""


# A bound only costs time when the awaited thing never comes: generous, for a busy machine.
PATIENCE = 30.0


def wait_for(predicate, timeout=PATIENCE, what="condition"):
    """Polls `predicate` until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


class Session:
    """The display, the session bus and the accessibility bus of one test process. The
    accessibility client connects once per process, so these outlive each test's Desktop."""

    _current = None

    @classmethod
    def get(cls):
        if cls._current is None:
            cls._current = cls()
        return cls._current

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="sekundar-session-")
        self.processes = []
        self.env = {"PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
                    "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"), "LANG": "C.UTF-8"}
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        atexit.register(self.close)
        self._start_display()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = start_bus(self, "session", session=True)
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            what="the accessibility bus")
        os.environ.update(self.env)  # the accessibility client of this process reads them

    def _start_display(self):
        self.env["DISPLAY"] = ":" + start_announcing(
            self, lambda fd: ["Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp"])

    def close(self):
        stop_all(self.processes)
        shutil.rmtree(self.root, ignore_errors=True)


def start_bus(owner, name, session):
    """Starts a private bus whose socket lies in `owner`'s folder; returns its address."""
    directory = os.path.join(owner.root, "bus-" + name)
    os.makedirs(directory, mode=0o700, exist_ok=True)
    config = os.path.join(owner.root, name + ".conf")
    with open(config, "w") as file:
        file.write(BUS_CONFIG.format(
            dir=directory, servicedirs="<standard_session_servicedirs/>" if session else ""))
    return start_announcing(owner, lambda fd: [
        "dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile",
        "--print-address=" + fd])


def start_announcing(owner, argv_with_fd):
    """Starts a server that writes where it listens as one line to the file descriptor it is
    given (Xvfb's display number, the bus's address); returns that line."""
    read_end, write_end = os.pipe()
    argv = argv_with_fd(str(write_end))
    process = subprocess.Popen(argv, pass_fds=[write_end], env=owner.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    owner.processes.append(process)
    with os.fdopen(read_end) as pipe:
        line = pipe.readline().strip()
    if not line:
        raise RuntimeError(argv[0] + " did not start")
    return line


def stop_all(processes):
    for process in reversed(processes):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
    for process in reversed(processes):
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    processes.clear()


class Desktop:
    """One test's desktop: fresh folders, a stand-in system bus with NetworkManager, a tray
    host, on the process's session."""

    def __init__(self, with_network_manager=True, with_tray=True):
        session = Session.get()
        self.root = tempfile.mkdtemp(prefix="sekundar-e2e-")
        os.chmod(self.root, 0o755)
        self.processes = []
        self.env = dict(session.env)
        self.env.update({
            "HOME": self._dir("home"),
            "XDG_DATA_HOME": self._dir("home/.local/share"),
            "XDG_CONFIG_HOME": self._dir("home/.config"),
            "XDG_CACHE_HOME": self._dir("home/.cache"),
            "LC_TIME": "ru_RU.UTF-8",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
        })
        try:
            self.env["DBUS_SYSTEM_BUS_ADDRESS"] = start_bus(self, "system", session=False)
            self.network = None
            if with_network_manager:
                from network import NetworkManagerStandIn

                self.network = NetworkManagerStandIn(self)
            if with_tray:
                self._start_tray()
        except BaseException:
            self.close()
            raise

    # --- set-up ---

    def _dir(self, relative, mode=0o755):
        path = os.path.join(self.root, relative)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        return path

    def spawn(self, argv, **kwargs):
        log = open(os.path.join(self.root, os.path.basename(argv[0]) + ".log"), "ab")
        process = subprocess.Popen(
            argv, env=kwargs.pop("env", self.env), stdout=log, stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def _start_tray(self):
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
    def database(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "sekundar", "registry.sqlite3")

    @property
    def autostart_file(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "autostart", "sekundar.desktop")

    def sql(self, statement):
        result = subprocess.run(["sqlite3", "-batch", "-noheader", self.database, statement],
                                capture_output=True, text=True, check=True)
        return result.stdout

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
        self.sql("DELETE FROM reg WHERE key = '{0}' COLLATE NOCASE AND name = '{1}' COLLATE NOCASE;"
                 "INSERT INTO reg(key, name, type, data) VALUES('{0}', '{1}', {2}, x'{3}');"
                 .format(key, name, value_type, hex_bytes))

    # --- the end ---

    def close(self):
        stop_all(self.processes)
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
