"""The packages users install: the Debian package installs, runs and goes again, leaving the
user's data; the Windows zip holds what it should."""

import contextlib
import fcntl
import glob
import os
import subprocess
import unittest
import zipfile

from desktop import Desktop
from private_session import MAIN_TITLE, REPO, wait_for


def sh(*argv, **kwargs):
    return subprocess.run(argv, check=True, capture_output=True, text=True, **kwargs)


@contextlib.contextmanager
def the_machines_package():
    """The installed package is one for the whole machine: a run that installs it waits until no
    other run on the machine has it installed, and removes it before the next one may."""
    with open("/run/lock/sekundar-e2e-package.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


class Packages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sh(os.path.join(REPO, "tools", "package"), cwd=REPO)
        cls.deb = glob.glob(os.path.join(REPO, "dist", "sekundar_*_amd64.deb"))[0]
        cls.zip = glob.glob(os.path.join(REPO, "dist", "Sekundar-*-win32.zip"))[0]

    def test_the_sums_match(self):
        sh("sha256sum", "--check", "SHA256SUMS", cwd=os.path.join(REPO, "dist"))

    def test_the_deb_declares_its_libraries_and_lintian_finds_no_error_or_warning(self):
        info = sh("dpkg-deb", "--field", self.deb, "Depends").stdout
        for library in ("libqt6widgets6", "libqt6dbus6", "libsqlite3-0"):
            self.assertIn(library, info)
        # Wayland sessions need Qt's Wayland platform plugin, which no library link names.
        recommends = sh("dpkg-deb", "--field", self.deb, "Recommends").stdout
        self.assertIn("qt6-wayland", recommends)
        # Qt's own Russian for the dialogs it draws
        self.assertIn("qt6-translations-l10n", recommends)
        report = subprocess.run(["lintian", "--tag-display-limit", "0", self.deb],
                                capture_output=True, text=True)
        problems = [line for line in report.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(problems, [], report.stdout)

    def test_the_deb_installs_runs_and_is_removed_leaving_the_users_data(self):
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        with the_machines_package():
            self.install_run_and_remove(env)

    def install_run_and_remove(self, env):
        sh("apt-get", "install", "-y", "-q", "--no-install-recommends", self.deb, env=env)
        try:
            for path in ("/usr/share/applications/io.github.sekundar.Sekundar.desktop",
                         "/usr/share/metainfo/io.github.sekundar.Sekundar.metainfo.xml"):
                self.assertTrue(os.path.exists(path), path)
            self.assertTrue(os.path.exists("/usr/share/icons/hicolor/48x48/apps/sekundar.png"))
            with Desktop(with_network_manager=False, with_tray=False) as desktop:
                process = desktop.spawn(["/usr/bin/sekundar"])
                wait_for(lambda: desktop.visible_windows(MAIN_TITLE), what="the main window")
                wait_for(lambda: os.path.exists(desktop.database), what="the database")
                sh("apt-get", "remove", "-y", "-q", "sekundar", env=env)
                self.assertFalse(os.path.exists("/usr/bin/sekundar"))
                process.kill()
                process.wait()
                self.assertTrue(os.path.exists(desktop.database), "the user's data went too")
        finally:
            subprocess.run(["apt-get", "remove", "-y", "-q", "sekundar"], env=env,
                           capture_output=True)

    def test_the_zip_holds_the_program_the_readme_and_the_licence(self):
        with zipfile.ZipFile(self.zip) as archive:
            self.assertEqual(sorted(archive.namelist()),
                             ["LICENSE.txt", "README.txt", "Sekundar.exe"])
            self.assertEqual(archive.read("Sekundar.exe")[:2], b"MZ")
            self.assertIn(b"\r\n", archive.read("README.txt"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
