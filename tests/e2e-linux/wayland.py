"""A private Wayland desktop for one black-box test of the native program.

sway refuses to run as root, so the desktop belongs to an unprivileged user that the harness
creates when it is missing: headless sway, a private session bus, and (when asked) a
StatusNotifier watcher and host on it, the stand-in below or waybar's tray. The program runs as
that user with Qt's Wayland plugin. The test sees what the desktop sees: sway's window tree
(`swaymsg -t get_tree`), the items registered with the watcher and their properties on the bus,
processes and exit codes.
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
WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"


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
        self.watcher = None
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

    def start_watcher(self):
        """The StatusNotifier watcher and host stand-in; returns once it owns its name."""
        self.watcher = self.spawn(["/usr/bin/python3", os.path.join(HERE,
                                                                    "status_notifier_host.py")])
        wait_for(lambda: self.bus_has(WATCHER), what="the StatusNotifier watcher")
        return self.watcher

    def stop_watcher(self):
        self.watcher.terminate()
        self.watcher.wait()
        wait_for(lambda: not self.bus_has(WATCHER), what="the watcher to leave the bus")

    def start_waybar(self):
        """waybar with its tray alone: a real panel, as watcher and host."""
        config = os.path.join(self.root, "waybar.json")
        with open(config, "w") as file:
            json.dump({"layer": "top", "height": 30, "modules-right": ["tray"],
                       "tray": {"icon-size": 21}}, file)
        style = os.path.join(self.root, "waybar.css")
        with open(style, "w") as file:
            file.write("* { font-family: sans-serif; font-size: 12px; }\n")
        return self.spawn(["waybar", "--config", config, "--style", style])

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

    def bus(self, *args):
        """Runs dbus-send on the session bus as the test user; its stdout, or None."""
        result = subprocess.run(["dbus-send", "--session", "--print-reply=literal", *args],
                                env=self.env, capture_output=True, text=True, **self.run_as())
        return result.stdout if result.returncode == 0 else None

    def call(self, destination, path, method, *args):
        """Calls a method with gdbus as the test user: its reply as GVariant text, or None."""
        result = subprocess.run(["gdbus", "call", "--session", "--dest", destination,
                                 "--object-path", path, "--method", method, "--", *args],
                                env=dict(self.env, LC_ALL="C.UTF-8"), capture_output=True,
                                text=True, **self.run_as())
        return result.stdout if result.returncode == 0 else None

    def bus_has(self, name):
        reply = self.bus("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus.NameHasOwner", "string:" + name)
        return reply is not None and "true" in reply

    def items(self):
        """The items registered with the watcher, as "service/path"."""
        reply = self.bus("--dest=" + WATCHER, "/StatusNotifierWatcher",
                         "org.freedesktop.DBus.Properties.Get", "string:" + WATCHER,
                         "string:RegisteredStatusNotifierItems")
        if reply is None:
            return []
        return [word for word in reply.replace("[", " ").replace("]", " ").split()
                if "/" in word and word != "variant"]

    def item_property(self, item, name):
        service, path = item.split("/", 1)
        return self.bus("--dest=" + service, "/" + path, "org.freedesktop.DBus.Properties.Get",
                        "string:" + ITEM, "string:" + name)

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


class Message:
    """One message seen on the bus: its kind ("signal", "method call", "method return",
    "error"), time, sender, destination, interface, member and its string arguments."""

    def __init__(self, kind, fields):
        self.kind = kind
        self.time = float(fields.get("time", 0))
        self.sender = fields.get("sender")
        self.destination = fields.get("destination")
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
