"""The base of the black-box tests: a fresh private desktop per test, and what tests ask of it."""

import os
import re
import struct
import subprocess
import unittest

import accessibility as a11y
from desktop import Desktop
from private_session import MAIN_TITLE, PATIENCE, wait_for

ONE_SECOND = 1.0 / 86400.0
REG_DWORD = 4
REG_BINARY = 3
REG_SZ = 1

COUNTER = "Время работы в Интернете: "


def time_hex(value):
    return struct.pack("<d", value).hex().upper()


def seconds_of(hex_bytes):
    return round(struct.unpack("<d", bytes.fromhex(hex_bytes))[0] * 86400)


def time_text(seconds):
    """A time as the program shows it under LC_TIME=ru_RU: two-digit hours, as Russian CLDR data
    gives them."""
    return "{:02}:{:02}:{:02}".format(seconds // 3600 % 24, seconds // 60 % 60, seconds % 60)


def shown_seconds(main):
    """The per-second counter as the main window shows it."""
    for text in a11y.texts(main):
        match = re.fullmatch(re.escape(COUNTER) + r"(\d+):(\d\d):(\d\d)", text)
        if match:
            hours, minutes, seconds = (int(part) for part in match.groups())
            return hours * 3600 + minutes * 60 + seconds
    return None


class SekundarCase(unittest.TestCase):
    with_network_manager = True
    with_tray = True

    def setUp(self):
        self.desktop = Desktop(with_network_manager=self.with_network_manager,
                               with_tray=self.with_tray)
        self.addCleanup(lambda: self.desktop.close())

    def fresh_desktop(self):
        """Replaces the desktop by a new one, for the next case of a table."""
        self.desktop.close()
        self.desktop = Desktop(with_network_manager=self.with_network_manager,
                               with_tray=self.with_tray)

    # --- the program ---

    def start(self, *args, read_only=None):
        process = self.desktop.start_main(*args, read_only=read_only)
        self.assertIsNone(process.poll(), "the program ended at start")
        return process

    def app(self):
        return wait_for(self.desktop.application, what="the program on the accessibility bus")

    def main_window(self):
        return wait_for(lambda: a11y.window(self.app(), MAIN_TITLE), what="the main window")

    def main_shown(self):
        return bool(self.desktop.visible_windows(MAIN_TITLE))

    def wait_window(self, title, timeout=PATIENCE):
        return wait_for(lambda: a11y.window(self.app(), title), timeout, what=f"window {title!r}")

    def wait_gone(self, title, timeout=PATIENCE):
        wait_for(lambda: a11y.window(self.app(), title) is None, timeout,
                 what=f"window {title!r} to close")

    def wait_text(self, node, text, role="label", timeout=PATIENCE):
        wait_for(lambda: text in a11y.texts(node, role), timeout, what=f"text {text!r}")

    def message_box(self, caption, timeout=PATIENCE):
        """The open message box with `caption` and its text."""
        box = self.wait_window(caption, timeout)
        return box, [t for t in a11y.texts(box) if t]

    def answer(self, box, answer):
        """Presses Yes, No or OK in a message box, in whatever language its buttons speak."""
        names = {"yes": ("Да", "&Да", "Yes", "&Yes"), "no": ("Нет", "&Нет", "No", "&No"),
                 "ok": ("OK", "&OK", "ОК")}[answer]
        for name in names:
            if a11y.find(box, "push button", name) is not None:
                a11y.press(box, "push button", name)
                return
        raise AssertionError(f"no {answer} button in {[b for b in a11y.texts(box, 'push button')]}")

    def ticks_stored(self, name):
        stored = self.desktop.stored(name)
        self.assertIsNotNone(stored, name)
        self.assertEqual(stored[0], REG_BINARY)
        return seconds_of(stored[1])

    def restart_with(self, values):
        """Starts the program once so that its store exists, ends it, stores `values`
        ({name: (type, hex bytes)}) and starts it again."""
        process = self.start("/hide")
        wait_for(lambda: self.desktop.stored("CardNowTime"), what="the first start's values")
        process.kill()
        process.wait()
        for name, (value_type, data) in values.items():
            self.desktop.store(name, value_type, data)

    def desktop_file_valid(self, path):
        result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        return result.returncode == 0 and not result.stdout.strip(), result.stdout


def run():
    unittest.main(verbosity=2)


assert os.path.isdir(os.path.dirname(__file__))
