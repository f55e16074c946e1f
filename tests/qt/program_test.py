#!/usr/bin/python3
"""The native program as a user starts it: it counts the seconds of a modem connection into its
store, stops when the connection goes down, and a second copy hands over to it and ends.

Usage: program_test.py SEKUNDAR NM_TEMPLATE
It runs the program on Qt's offscreen platform against a NetworkManager stand-in on a private
bus, which is its session bus too (where the copies meet), with its store in a folder of its own.
"""

import os
import pathlib
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

DEADLINE = 20.0  # seconds for anything the program should do within a tick or two


def wait_until(ready, what):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        value = ready()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def counted_seconds(database):
    """The per-second counter in seconds, or None while the store has none."""
    if not database.exists():
        return None
    # The program makes the file a moment before its table.
    with sqlite3.connect("file:%s?mode=ro" % database, uri=True, timeout=5) as connection:
        if connection.execute(
                "select 1 from sqlite_master where type = 'table' and name = 'reg'").fetchone() is None:
            return None
        row = connection.execute(
            "select data from reg where name = 'InetTime' collate nocase").fetchone()
    if row is None or len(row[0]) != 8:
        return None
    return struct.unpack("<d", row[0])[0] * 86400


class NetworkManagerStandIn:
    def __init__(self, folder, template, environment):
        self.environment = environment
        address = "unix:path=%s/system_bus_socket" % folder
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--address=" + address,
             "--print-address=1"], stdout=subprocess.PIPE, text=True)
        self.bus.stdout.readline()
        environment["DBUS_SYSTEM_BUS_ADDRESS"] = address
        self.mock = subprocess.Popen(
            ["/usr/bin/python3", "-m", "dbusmock", "--template", template],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.connection = wait_until(
            lambda: self.call("AddActiveConnection", "string:gsm", "string:", "uint32:2"),
            "the NetworkManager stand-in")

    def call(self, method, *arguments):
        result = subprocess.run(
            ["dbus-send", "--system", "--print-reply=literal",
             "--dest=org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
             "org.freedesktop.DBus.Mock." + method, *arguments],
            env=self.environment, capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else None

    def take_down(self):
        assert self.call("SetActiveConnectionState", "objpath:" + self.connection,
                         "uint32:4") is not None

    def stop(self):
        for process in (self.mock, self.bus):
            process.terminate()
            process.wait()


def main():
    program, template = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        environment = dict(os.environ)
        environment.update({
            "QT_QPA_PLATFORM": "offscreen",
            "XDG_DATA_HOME": folder + "/data",
            "XDG_CONFIG_HOME": folder + "/config",
        })
        database = pathlib.Path(folder, "data", "sekundar", "registry.sqlite3")
        network = NetworkManagerStandIn(folder, template, environment)
        environment["DBUS_SESSION_BUS_ADDRESS"] = environment["DBUS_SYSTEM_BUS_ADDRESS"]
        first = subprocess.Popen([program, "/hide"], env=environment)
        try:
            # Online: the counter grows by one second a tick.
            start = wait_until(lambda: counted_seconds(database), "the first counted second")
            wait_until(lambda: counted_seconds(database) >= start + 2, "two more seconds")

            # A second copy, whatever its arguments, hands over and ends with 0.
            second = subprocess.run([program, "/hide"], env=environment, timeout=DEADLINE)
            assert second.returncode == 0, "the second copy ended with %d" % second.returncode
            assert first.poll() is None, "the first copy ended"

            # Offline: the counting stops (the tick in flight may still count).
            network.take_down()
            time.sleep(1.5)
            stopped = counted_seconds(database)
            time.sleep(2.5)
            assert counted_seconds(database) == stopped, "it counts while offline"
        finally:
            first.send_signal(signal.SIGTERM)
            first.wait()
            network.stop()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
