"""What every private desktop of the black-box tests is made of: a fresh folder of its own, the
processes started in it with their output in logs, private D-Bus buses, and patient waiting. The
X11 and the Wayland desktop each add their display, panel and tools on top."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PROGRAM = os.environ.get("SEKUNDAR_PROGRAM", os.path.join(REPO, "build", "linux", "sekundar"))

MAIN_TITLE = "Sekundar - счетчик времени в интернете"

SEARCH_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"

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


class PrivateSession:
    """A fresh folder and the processes started for it; closing stops them and removes it."""

    def __init__(self, prefix):
        self.root = tempfile.mkdtemp(prefix=prefix)
        os.chmod(self.root, 0o755)
        self.processes = []
        self.env = {"PATH": SEARCH_PATH, "LANG": "C.UTF-8"}
        self.watcher = None

    def run_as(self):
        """The user and groups for the session's processes, as subprocess arguments: by default
        those of the test itself."""
        return {}

    # --- set-up ---

    def _dir(self, relative, mode=0o755):
        path = os.path.join(self.root, relative)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        return path

    def _home(self):
        """A fresh HOME with its XDG folders, as environment entries."""
        return {
            "HOME": self._dir("home"),
            "XDG_DATA_HOME": self._dir("home/.local/share"),
            "XDG_CONFIG_HOME": self._dir("home/.config"),
            "XDG_CACHE_HOME": self._dir("home/.cache"),
        }

    def spawn(self, argv, env=None, **kwargs):
        """Starts a process on the session's environment unless given another; its output goes
        to a log named after the program, unless `stdout` says otherwise, and it reads nothing
        unless `stdin` says otherwise."""
        log = open(os.path.join(self.root, os.path.basename(argv[0]) + ".log"), "ab")
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=env or self.env, stderr=subprocess.STDOUT, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def start_announcing(self, argv_with_fd):
        """Starts a server that writes where it listens as one line to the file descriptor it is
        given (Xvfb's display number, the bus's address); returns that line."""
        read_end, write_end = os.pipe()
        argv = argv_with_fd(str(write_end))
        process = subprocess.Popen(argv, pass_fds=[write_end], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   **self.run_as())
        os.close(write_end)
        self.processes.append(process)
        with os.fdopen(read_end) as pipe:
            line = pipe.readline().strip()
        if not line:
            raise RuntimeError(argv[0] + " did not start")
        return line

    def start_bus(self, name, session_services=False):
        """Starts a private bus whose socket lies in the session's folder; returns its address.
        `session_services` lets it start the desktop's session services on demand."""
        directory = self._dir("bus-" + name, 0o700)
        config = os.path.join(self.root, name + ".conf")
        with open(config, "w") as file:
            file.write(BUS_CONFIG.format(
                dir=directory,
                servicedirs="<standard_session_servicedirs/>" if session_services else ""))
        return self.start_announcing(lambda fd: [
            "dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile",
            "--print-address=" + fd])

    # --- the session bus ---

    def bus(self, *args):
        """Runs dbus-send on the session bus as the session's user; its stdout, or None."""
        result = subprocess.run(["dbus-send", "--session", "--print-reply=literal", *args],
                                env=self.env, capture_output=True, text=True, **self.run_as())
        return result.stdout if result.returncode == 0 else None

    def call(self, destination, path, method, *args):
        """Calls a method with gdbus as the session's user: its reply as GVariant text, or
        None."""
        result = subprocess.run(["gdbus", "call", "--session", "--dest", destination,
                                 "--object-path", path, "--method", method, "--", *args],
                                env=dict(self.env, LC_ALL="C.UTF-8"), capture_output=True,
                                text=True, **self.run_as())
        return result.stdout if result.returncode == 0 else None

    def bus_has(self, name):
        reply = self.bus("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus.NameHasOwner", "string:" + name)
        return reply is not None and "true" in reply

    # --- a StatusNotifier panel ---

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

    # --- the program's store in the private HOME ---

    @property
    def database(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "sekundar", "registry.sqlite3")

    def sql(self, statement):
        return subprocess.run(["sqlite3", "-batch", "-noheader", self.database, statement],
                              capture_output=True, text=True, check=True).stdout

    # --- the end ---

    def close(self):
        """Ends what was started, newest first, and removes the folder."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            for pipe in (process.stdin, process.stdout):
                if pipe:
                    pipe.close()
        self.processes.clear()
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
