"""Smoke runs of the Linux tools that CONTRIBUTING.md names: each runs briefly (SEKUNDAR_SMOKE), on
private desktops of its own, writing into a temporary folder, and must end well with the output it
is for; none writes into the repository's screenshots."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from private_session import PATIENCE, REPO, wait_for
from sekundar_case import run, seconds_of

SCREENSHOTS = os.path.join(REPO, "docs", "screenshots")
PNG = b"\x89PNG\r\n\x1a\n"


class ToolSmokeRuns(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="sekundar-smoke-")
        self.addCleanup(shutil.rmtree, self.out, ignore_errors=True)
        self.env = dict(os.environ, SEKUNDAR_SMOKE=self.out)
        screenshots = sorted(glob.glob(os.path.join(SCREENSHOTS, "*")))
        before = {path: os.stat(path).st_mtime_ns for path in screenshots}
        self.addCleanup(lambda: self.assertEqual(
            {path: os.stat(path).st_mtime_ns
             for path in sorted(glob.glob(os.path.join(SCREENSHOTS, "*")))},
            before, "a smoke run wrote into docs/screenshots"))

    def tool(self, *argv, timeout=300):
        """Runs a tool of the repository; returns its output, failing on a failed run."""
        result = subprocess.run([os.path.join(REPO, argv[0]), *argv[1:]], env=self.env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=timeout)
        self.assertEqual(result.returncode, 0,
                         f"{argv[0]} failed:\n{result.stdout}\n{result.stderr}")
        return result.stdout

    def test_benchmarks_with_the_panel(self):
        output = self.tool("tools/bench/run-linux")
        for row in ("| CPU time over 2 s online |", "| fdatasync calls per online second |",
                    "Private memory by mapping",
                    # panel-linux, which run-linux runs after its own table
                    "| Over 2 s, Sekundar with /hide in waybar's tray |",
                    "| Sekundar's CPU time |"):
            self.assertIn(row, output)

    def test_profile(self):
        output = self.tool("tools/bench/profile-linux")
        for row in ("| Sekundar | ", "Instructions per second", "Heap after 2 s online"):
            self.assertIn(row, output)
        self.assertTrue(glob.glob(os.path.join(self.out, "callgrind", "sekundar.*")),
                        os.listdir(self.out))

    def test_journal_benchmark(self):
        output = self.tool("tools/bench/journal", "linux", "--days", "3", "--runs", "1")
        self.assertIn("Journal of 3 days:", output)
        self.assertNotIn("MISMATCH", output)

    def test_screenshots(self):
        self.tool("tools/screenshots/run-linux")
        names = ("linux-main-per-second.png", "linux-main-card.png",
                 "linux-settings-per-second.png", "linux-settings-card.png", "linux-about.png",
                 "linux-tray-menu.png", "linux-panel-menu.png", "linux-warning.png",
                 "linux-stats.png", "linux-stats-days.png", "linux-tariff.png")
        self.assertEqual(sorted(os.listdir(self.out)), sorted(names))
        for name in names:
            with open(os.path.join(self.out, name), "rb") as file:
                self.assertEqual(file.read(len(PNG)), PNG, name)

    def own_places(self):
        """The program's single-instance places its own: no session bus of the caller's, a
        runtime folder of its own (and the abstract socket in this test's network namespace)."""
        runtime = os.path.join(self.out, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.env["XDG_RUNTIME_DIR"] = runtime

    def test_run_script(self):
        """./run starts the program, and ends it when it is stopped itself."""
        self.own_places()
        self.env.update(XDG_DATA_HOME=os.path.join(self.out, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.out, "config"))
        script = subprocess.Popen([os.path.join(REPO, "run"), "/hide"], env=self.env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        self.addCleanup(lambda: script.poll() is None and script.kill())
        # Its first start may build the tree first.
        wait_for(lambda: os.path.exists(os.path.join(self.out, "data", "sekundar",
                                                     "registry.sqlite3"))
                 or script.poll() is not None, timeout=10 * PATIENCE, what="the program's store")
        if script.poll() is not None:
            self.fail("./run ended:\n" + script.stdout.read())
        program = subprocess.run(["pgrep", "-P", str(script.pid), "-x", "sekundar"],
                                 capture_output=True, text=True).stdout.split()
        self.assertEqual(len(program), 1, "the program is no child of ./run")
        script.terminate()
        script.communicate(timeout=PATIENCE)
        wait_for(lambda: not os.path.exists(f"/proc/{program[0]}"), what="the program's end")

    def test_try_modem(self):
        """Counts with the stand-in's connection up; Enter takes it down, Enter again ends it."""
        self.own_places()
        process = subprocess.Popen([os.path.join(REPO, "tools", "try-modem")], env=self.env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        store = os.path.join(self.out, "data", "sekundar", "registry.sqlite3")

        def counted():
            if not os.path.exists(store):
                return 0
            found = subprocess.run(
                ["sqlite3", "-batch", "-noheader", store,
                 "SELECT hex(data) FROM reg WHERE name = 'InetTime';"],
                capture_output=True, text=True).stdout.strip()
            return seconds_of(found) if len(found) == 16 else 0

        # Its first start may build the tree first.
        wait_for(lambda: counted() >= 2 or process.poll() is not None, timeout=10 * PATIENCE,
                 what="try-modem's program counting")
        self.assertIsNone(process.poll(), "try-modem ended before it counted")
        output, _ = process.communicate("\n\n", timeout=PATIENCE)
        self.assertEqual(process.returncode, 0, output)
        self.assertIn("The connection is down", output)


if __name__ == "__main__":
    run()
