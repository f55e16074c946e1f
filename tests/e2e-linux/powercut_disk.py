"""The power-cut disk of the tests: `powercut-fs` mounted over a backing folder. What is written
through the mount is volatile until synced; `cut()` cuts the power, after which the backing folder
holds only what was durable and the mount answers every operation with EIO. `cut_at_next_sync()`
cuts it at the moment when a sync has everything written that it is to make durable."""

import os
import re
import select
import signal
import subprocess

from private_session import PATIENCE, REPO

POWERCUT_FS = os.environ.get(
    "SEKUNDAR_POWERCUT_FS", os.path.join(REPO, "build", "linux", "tests", "e2e-linux", "powercut-fs"))


class PowerCutDisk:
    def __init__(self, backing, mountpoint):
        self.mountpoint = mountpoint
        self.process = subprocess.Popen([POWERCUT_FS, backing, mountpoint],
                                        stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        if line.strip() != "mounted":
            self.process.wait()
            raise RuntimeError(f"powercut-fs did not mount {mountpoint}: {line!r}")

    def cut(self):
        """Cuts the power; returns how many files and name changes were taken back."""
        self.process.send_signal(signal.SIGUSR1)
        return self.wait_for_cut()

    def cut_at_next_sync(self):
        """Has the power go as the next sync of a file or folder comes, before it is done: when
        all that the sync is to make durable has been written."""
        self.process.send_signal(signal.SIGUSR2)
        line = self._line()
        if line != "cut at the next sync\n":
            raise AssertionError(f"powercut-fs did not take the cut at the next sync: {line!r}")

    def wait_for_cut(self):
        """Waits until the power is cut; returns what was taken back, as cut() does."""
        line = self._line()
        found = re.fullmatch(r"cut: (\d+) files and (\d+) names taken back, (\d+) failed\n", line)
        if not found or found.group(3) != "0":
            raise AssertionError(f"the power cut went wrong: {line!r}")
        return int(found.group(1)), int(found.group(2))

    def _line(self):
        ready, _, _ = select.select([self.process.stdout], [], [], PATIENCE)
        if not ready:
            raise AssertionError(f"powercut-fs said nothing for {PATIENCE} s")
        return self.process.stdout.readline()

    def unmount(self):
        """Unmounts; without a cut before, whatever was volatile is kept, as a clean unmount of a
        real disk writes out its cache."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=30)
        self.process.stdout.close()
        if os.path.ismount(self.mountpoint):
            raise AssertionError(f"{self.mountpoint} is still mounted")
        if self.process.returncode != 0:
            raise AssertionError(f"powercut-fs ended with {self.process.returncode}")
