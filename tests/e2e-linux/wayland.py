"""A private Wayland desktop for one black-box test of the native program.

sway refuses to run as root, so the desktop belongs to an unprivileged user that the harness
creates when it is missing: headless sway, a private session bus, and (when asked) a
StatusNotifier watcher and host on it, the stand-in below or waybar's tray. The program runs as
that user with Qt's Wayland plugin. The test sees what the desktop sees: sway's window tree
(`swaymsg -t get_tree`), the screen (`grim`), the items registered with the watcher and their
properties on the bus, processes and exit codes; it moves and clicks a virtual pointer.
"""

import glob
import json
import os
import pwd
import re
import struct
import subprocess
import time

from private_session import HERE, PROGRAM, PrivateSession, wait_for

USER = "sekundar-e2e"
VIRTUAL_POINTER = os.environ.get("SEKUNDAR_VIRTUAL_POINTER", os.path.join(
    os.path.dirname(PROGRAM), "tests", "e2e-linux", "virtual-pointer"))
BAR_HEIGHT = 30
# Another program's window: a plain Qt window titled "Minimal".
OTHER_PROGRAM = os.environ.get("SEKUNDAR_OTHER_WINDOW", os.path.join(
    os.path.dirname(PROGRAM), "tools", "bench", "bench-minimal-qt"))
OTHER_TITLE = "Minimal"


def test_user():
    """The unprivileged user that runs the desktop; created the first time. Runs that start
    together may each find it missing: useradd fails for all but one of them (or finds the user
    files locked, and is tried again), and the user is there for all."""
    failures = []

    def present():
        try:
            return pwd.getpwnam(USER)
        except KeyError:
            result = subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                                     "/usr/sbin/nologin", USER], capture_output=True, text=True)
            failures.append(result.stderr.strip())
            return None

    try:
        return wait_for(present, what="the user " + USER)
    except AssertionError as error:
        raise AssertionError(f"{error}; useradd said: {failures[-1]}") from None


class WaylandDesktop(PrivateSession):
    """One test's Wayland desktop: fresh folders owned by the test user, sway, a session bus."""

    def __init__(self):
        self.user = test_user()
        super().__init__("sekundar-wayland-")
        self.network = None
        self.env.update(self._home())
        self.env.update({
            "LC_TIME": "ru_RU.UTF-8",
            "USER": USER,
            "XDG_RUNTIME_DIR": self._dir("runtime", 0o700),
            "WLR_BACKENDS": "headless",
            "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman",
        })
        try:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus("session")
            # No NetworkManager: the program finds the machine offline, which is all these
            # tests need.
            self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
            self._start_sway()
        except BaseException:
            self.close()
            raise

    def run_as(self):
        return dict(user=self.user.pw_uid, group=self.user.pw_gid, extra_groups=[])

    # --- set-up ---

    def _dir(self, relative, mode=0o755):
        path = super()._dir(relative, mode)
        os.chown(path, self.user.pw_uid, self.user.pw_gid)
        return path

    def spawn(self, argv, env=None, as_user=True, **kwargs):
        """Starts a process in the desktop's folder, as the test user unless told otherwise;
        its output goes to a log."""
        return super().spawn(argv, env, cwd=self.root, **(self.run_as() if as_user else {}),
                             **kwargs)

    def _start_sway(self):
        config = os.path.join(self.root, "sway.conf")
        with open(config, "w") as file:
            file.write("output HEADLESS-1 resolution 1024x768\n"
                       "focus_on_window_activation focus\n")
        self.spawn(["sway", "--config", config])
        runtime = self.env["XDG_RUNTIME_DIR"]
        display = wait_for(lambda: [os.path.basename(p) for p in
                                    glob.glob(os.path.join(runtime, "wayland-*"))
                                    if not p.endswith(".lock")], what="sway's display")[0]
        self.env["WAYLAND_DISPLAY"] = display
        self.env["SWAYSOCK"] = wait_for(
            lambda: glob.glob(os.path.join(runtime, "sway-ipc.*.sock")), what="sway's socket")[0]
        wait_for(lambda: self.tree() is not None, what="sway's window tree")

    # --- the network ---

    def start_network_manager(self):
        """The NetworkManager stand-in, on a stand-in system bus of its own so that the
        program's probes stay off the session bus it shares with the panel; before the program
        starts."""
        from network import NetworkManagerStandIn

        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.start_bus("system")
        self.network = NetworkManagerStandIn(self)
        return self.network

    # --- the panel ---

    def start_waybar(self, modules=None, style=""):
        """waybar as a real panel, watcher and host: its tray, after `modules` ({name: its
        settings}) if given, with `style` added to its style sheet."""
        modules = modules or {}
        config = os.path.join(self.root, "waybar.json")
        with open(config, "w") as file:
            json.dump({"layer": "top", "height": BAR_HEIGHT, "modules-right": [*modules, "tray"],
                       "tray": {"icon-size": 21}, **modules}, file)
        style_sheet = os.path.join(self.root, "waybar.css")
        with open(style_sheet, "w") as file:
            file.write("* { font-family: sans-serif; font-size: 12px; }\n" + style)
        return self.spawn(["waybar", "--config", config, "--style", style_sheet])

    def tray_icon(self):
        """The middle of the first icon that waybar draws in its tray, once it is drawn: the bar
        lies along the top of the output, and the icon is what differs from the bar's colour."""
        def drawn():
            bar = self.screenshot().crop(self.output_rect()[0:3] + (BAR_HEIGHT,))
            background = bar.pixel(bar.x, bar.y)
            box = bar.box_of(lambda x, y: bar.pixel(x, y) != background)
            return box and (box[0] + box[2] // 2, box[1] + box[3] // 2)
        return wait_for(drawn, what="the tray icon drawn in the bar")

    # --- the screen and the pointer ---

    def output_rect(self):
        """The output's place in the layout: (x, y, width, height)."""
        rect = self.swaymsg("-t", "get_outputs")[0]["rect"]
        return rect["x"], rect["y"], rect["width"], rect["height"]

    def screenshot_ppm(self):
        """The whole screen as sway draws it, pointer included, as a binary PPM picture."""
        return subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, capture_output=True,
                              check=True, **self.run_as()).stdout

    def screenshot(self):
        return Screen.from_ppm(self.screenshot_ppm())

    def pointer(self):
        """A virtual pointer of the seat, for as long as the desktop runs."""
        return VirtualPointer(self)

    # --- the program ---

    def start(self, *args, env=None):
        environment = dict(self.env, QT_QPA_PLATFORM="wayland", **(env or {}))
        return self.spawn([PROGRAM, *args], env=environment)

    def activation_token(self):
        """A token from the compositor, as a launcher gets one for the program it starts."""
        result = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "activation_token.py")],
                                env=self.env, capture_output=True, text=True, check=True,
                                **self.run_as())
        return result.stdout.strip()

    # --- what sway shows ---

    def swaymsg(self, *args):
        result = subprocess.run(["swaymsg", "--raw", *args], env=self.env, capture_output=True,
                                text=True)
        return json.loads(result.stdout) if result.returncode == 0 else None

    def tree(self):
        return self.swaymsg("-t", "get_tree")

    def windows(self, pid=None):
        """The program windows (views) in sway's tree, of `pid` if given."""
        found = []

        def walk(node):
            if node.get("pid") and node.get("type") in ("con", "floating_con"):
                if pid is None or node["pid"] == pid:
                    found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        tree = self.tree()
        if tree:
            walk(tree)
        return found

    # --- the session bus ---

    def connections_of(self, pid):
        """The unique names of the session bus connections of process `pid`."""
        import dbus

        bus = dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])
        try:
            driver = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                                    "org.freedesktop.DBus")
            return {str(name) for name in driver.ListNames()
                    if name.startswith(":") and driver.GetConnectionUnixProcessID(name) == pid}
        finally:
            bus.close()

    def monitor(self, bus="session"):
        """Starts recording every message on the session bus (or the stand-in system bus);
        returns the recorder."""
        return BusMonitor(self, bus)

    # --- the store ---

    def store(self, name, value_type, hex_bytes):
        """Stores a value of the program's key; the program has made its database by then."""
        self.sql(f"UPDATE reg SET type = {value_type}, data = x'{hex_bytes}' "
                 f"WHERE name = '{name}' COLLATE NOCASE;")

    def seconds_stored(self, name):
        """A stored time value in whole seconds, or None while there is none (also while the
        program is still making its database)."""
        if not os.path.exists(self.database):
            return None
        try:
            data = self.sql(f"SELECT hex(data) FROM reg WHERE name = '{name}' COLLATE NOCASE;")
        except subprocess.CalledProcessError:
            return None
        if len(data.strip()) != 16:
            return None
        return round(struct.unpack("<d", bytes.fromhex(data.strip()))[0] * 86400)


class Screen:
    """A picture of the screen or of a part of it: rows of RGB pixels, and where it lies on the
    screen. Places and boxes (x, y, width, height) are in screen coordinates."""

    def __init__(self, width, height, rgb, x=0, y=0):
        self.width, self.height, self.rgb, self.x, self.y = width, height, rgb, x, y

    @classmethod
    def from_ppm(cls, ppm):
        """Reads grim's binary PPM: "P6", width, height, the maximum value, then the pixels."""
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, ppm[at + 1:at + 1 + width * height * 3])

    def _row(self, y):
        return self.rgb[(y - self.y) * self.width * 3:(y - self.y + 1) * self.width * 3]

    def pixel(self, x, y):
        at = ((y - self.y) * self.width + x - self.x) * 3
        return self.rgb[at:at + 3]

    def crop(self, box):
        x, y, width, height = box
        left = (x - self.x) * 3
        rgb = b"".join(self._row(row)[left:left + width * 3] for row in range(y, y + height))
        return Screen(width, height, rgb, x, y)

    def box_of(self, wanted, rows=None):
        """The smallest box that holds every place (x, y) for which `wanted` holds, or None;
        `rows` limits the rows looked at."""
        if rows is None:
            rows = range(self.y, self.y + self.height)
        places = [(x, y) for y in rows for x in range(self.x, self.x + self.width) if wanted(x, y)]
        if not places:
            return None
        xs, ys = [x for x, _ in places], [y for _, y in places]
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def menu_since(self, before):
        """A menu drawn since `before`, a picture of the same place: the box of the new light
        pixels (the menu's ground; its shadow darkens), and the boxes of the lines of dark text
        on it from the top, each a run of rows with new dark pixels inside its rim (its border
        and rounded corners), with gaps of at most two rows. None without new light."""
        def new(x, y):
            return self.pixel(x, y) != before.pixel(x, y)

        rows = [y for y in range(self.y, self.y + self.height) if self._row(y) != before._row(y)]
        box = self.box_of(lambda x, y: new(x, y) and sum(self.pixel(x, y)) > 3 * 200, rows)
        if box is None:
            return None
        rim = 6
        if min(box[2], box[3]) <= 2 * rim:
            return box, []
        menu = self.crop((box[0] + rim, box[1] + rim, box[2] - 2 * rim, box[3] - 2 * rim))

        def ink(x, y):
            return sum(menu.pixel(x, y)) < 3 * 128 and new(x, y)

        runs = []
        for y in range(menu.y, menu.y + menu.height):
            if any(ink(x, y) for x in range(menu.x, menu.x + menu.width)):
                if runs and runs[-1][-1] >= y - 3:  # a letter's tail may stand apart
                    runs[-1].append(y)
                else:
                    runs.append([y])
        return box, [menu.box_of(ink, run) for run in runs]


class VirtualPointer:
    """The virtual-pointer helper, started once: its commands and their answers."""

    def __init__(self, desktop):
        self.process = desktop.spawn([VIRTUAL_POINTER], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)

    def _run(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise AssertionError(f"virtual-pointer {command}: {answer or 'ended'}")

    def move(self, place):
        """To `place` (x, y) of the layout."""
        self._run(f"move {place[0]} {place[1]}")

    def click(self, button):
        """Presses and releases "left" or "right"."""
        self._run("click " + button)


class Message:
    """One message seen on the bus: its kind ("signal", "method call", "method return",
    "error"), time, sender, destination, serial (and that of the call it answers), interface,
    member and its string arguments."""

    def __init__(self, kind, fields):
        self.kind = kind
        self.time = float(fields.get("time", 0))
        self.sender = fields.get("sender")
        self.destination = fields.get("destination")
        self.serial = fields.get("serial")
        self.reply_serial = fields.get("reply_serial")
        self.interface = fields.get("interface")
        self.member = fields.get("member")
        self.strings = []

    def __repr__(self):
        return f"{self.kind} {self.sender}->{self.destination} {self.member} {self.strings}"


class BusMonitor:
    """dbus-monitor on one of a desktop's buses, recording every message from its start."""

    HEADER = re.compile(r"^(signal|method call|method return|error) (.*)$")
    FIELD = re.compile(r"(\w+)=(\(null destination\)|[^\s;]+)")
    STRING = re.compile(r'^\s+string "(.*)"$')

    def __init__(self, desktop, bus):
        self.log = os.path.join(desktop.root, f"dbus-monitor-{bus}-{time.monotonic_ns()}.log")
        address = desktop.env["DBUS_SESSION_BUS_ADDRESS" if bus == "session"
                              else "DBUS_SYSTEM_BUS_ADDRESS"]
        with open(self.log, "wb") as output:
            self.process = desktop.spawn(["dbus-monitor", "--address", address, "--monitor"],
                                         stdout=output)
        # dbus-monitor announces itself with the bus's NameAcquired once it records.
        wait_for(lambda: os.path.getsize(self.log) > 0, what="dbus-monitor")

    def messages(self):
        """The messages recorded so far, oldest first."""
        found = []
        with open(self.log, encoding="utf-8", errors="replace") as file:
            for line in file:
                head = self.HEADER.match(line)
                if head:
                    found.append(Message(head.group(1), dict(self.FIELD.findall(head.group(2)))))
                    continue
                string = self.STRING.match(line)
                if string and found:
                    found[-1].strings.append(string.group(1))
        return found

    def stop(self):
        time.sleep(0.2)  # what was sent by now reaches the log
        self.process.terminate()
        self.process.wait()
