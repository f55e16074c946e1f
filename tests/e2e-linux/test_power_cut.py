"""Power cuts while counting online: the store lies on a disk that loses every write not yet
synced when its power goes (powercut-fs), and the program is killed at the same moment. After
each cut the database opens whole, every value is valid, the counter has lost at most the tick in
progress, the journal's days add up to the counter, and the next start counts on from there and
journals on after what the cut left."""

import math
import os
import random
import shutil
import signal
import struct
import subprocess
import tempfile
import time

from journal_marks import day_sums, journal_marks
from powercut_disk import PowerCutDisk
from private_session import wait_for
from sekundar_case import REG_BINARY, REG_DWORD, SekundarCase, run, seconds_of, shown_seconds

CUTS = 8
PROGRAM_KEY = "HKEY_LOCAL_MACHINE\\Software\\Sekundar"
TIMES = ("InetTime", "CardAllTime", "CardNowTime")


class PowerCut(SekundarCase):
    def setUp(self):
        super().setUp()
        self.backing = os.path.join(self.desktop.root, "disk")
        os.mkdir(self.backing, 0o700)
        self.disk = None
        self.addCleanup(self.unmount)

    def mount(self):
        """The user's data folder on the power-cut disk."""
        self.disk = PowerCutDisk(self.backing, self.desktop.env["XDG_DATA_HOME"])

    def unmount(self):
        if self.disk is not None:
            self.disk.unmount()
            self.disk = None

    def sql_after_cut(self, statement):
        """Runs `statement` with sqlite3 on a copy of the store as the cut left it. The copy, for
        sqlite3 folds the log into the database when it closes it, and the next start is to find
        the disk as the cut left it."""
        store = os.path.join(self.backing, "sekundar")
        self.assertTrue(os.path.isfile(os.path.join(store, "registry.sqlite3")),
                        f"the store is gone: {sorted(os.listdir(self.backing))}")
        copy = tempfile.mkdtemp(dir=self.desktop.root)
        try:
            shutil.copytree(store, os.path.join(copy, "sekundar"))
            return subprocess.run(
                ["sqlite3", "-batch", "-noheader", os.path.join(copy, "sekundar", "registry.sqlite3"),
                 statement], capture_output=True, text=True, check=True).stdout
        finally:
            shutil.rmtree(copy)

    def check_store(self, where):
        """Checks that the store is whole and its values valid; returns them as
        {name: (type, bytes)}."""
        self.assertEqual(self.sql_after_cut("PRAGMA integrity_check;").strip(), "ok", where)
        rows = self.sql_after_cut(
            "SELECT name, type, typeof(data), hex(data) FROM reg WHERE key = '{}' "
            "AND name IS NOT NULL;".format(PROGRAM_KEY.replace("'", "''")))
        values = {}
        for row in rows.splitlines():
            name, value_type, storage, data = row.split("|")
            self.assertEqual(storage, "blob", (where, name))
            values[name] = (int(value_type), bytes.fromhex(data))
        self.assertEqual(values.get("Card"), (REG_DWORD, bytes(4)), (where, "per-second mode"))
        for name in TIMES:
            self.assertIn(name, values, where)
            value_type, data = values[name]
            self.assertEqual((value_type, len(data)), (REG_BINARY, 8), (where, name))
            days = struct.unpack("<d", data)[0]
            self.assertTrue(math.isfinite(days) and days >= 0, (where, name, days))
        return values

    def check_journal(self, where, earlier, stored, now):
        """Checks the journal as the cut left it against the counter: it keeps the `earlier`
        marks as they were, a start that counted began its session at the `stored` counter, no
        mark notes a second that the counter does not hold, and its days add up to the counter.
        Returns its marks."""
        marks = journal_marks(self.sql_after_cut)
        self.assertEqual(marks[:len(earlier)], earlier, f"{where}: earlier marks changed")
        begun = marks[len(earlier):]
        if now > stored:
            self.assertTrue(begun and begun[0].kind == "S" and begun[0].counter == stored,
                            f"{where}: no session mark at the {stored} s stored before: {begun}")
        self.assertEqual(marks[0].counter, 0, f"{where}: {marks[:3]}")
        counters = [mark.counter for mark in marks] + [now]
        self.assertEqual(counters, sorted(counters), f"{where}: a mark ahead of the counter")
        self.assertEqual(sum(day_sums(marks, now).values()), now, f"{where}: {marks}")
        return marks

    def start_from(self, stored):
        """Mounts the disk and starts the program offline, so that it shows what it found
        stored before it counts on; then brings the connection up. Returns the program's
        process, its main window and the connection."""
        self.mount()
        process = self.start()
        main = self.main_window()
        wait_for(lambda: shown_seconds(main) == stored, what=f"the stored {stored} s shown")
        return process, main, self.desktop.network.connect("gsm")

    def test_a_power_cut_loses_at_most_the_tick_in_progress(self):
        seed = int(os.environ.get("SEKUNDAR_CRASH_SEED", time.time_ns() % 1_000_000))
        print(f"\n{self.id()}: seed {seed} (SEKUNDAR_CRASH_SEED repeats it)")
        rng = random.Random(seed)
        stored = 0  # a first start, on an empty disk
        marks = []
        for cut in range(CUTS):
            process, main, connection = self.start_from(stored)
            time.sleep(rng.uniform(1.2, 3.5))
            shown = shown_seconds(main)
            # Every other cut comes as the next tick syncs its write: in the middle of it.
            if cut % 2 == 0:
                self.disk.cut()
            else:
                self.disk.cut_at_next_sync()
                self.disk.wait_for_cut()
            os.kill(process.pid, signal.SIGKILL)
            process.wait()
            self.unmount()
            self.desktop.network.disconnect(connection)

            where = f"cut {cut} (seed {seed})"
            now = seconds_of(self.check_store(where)["InetTime"][1].hex())
            # A tick stores its second before showing it: every second shown was durable. The
            # one stored but not yet shown is the tick in progress.
            self.assertIn(now, (shown, shown + 1), f"{where}: {shown} s shown")
            marks = self.check_journal(where, marks, stored, now)
            stored = now

        process, main, _ = self.start_from(stored)
        wait_for(lambda: shown_seconds(main) == stored + 1, what="counting on")
        process.kill()
        process.wait()
        self.unmount()
        now = seconds_of(self.check_store("after the cuts")["InetTime"][1].hex())
        self.check_journal("after the cuts", marks, stored, now)


if __name__ == "__main__":
    run()
