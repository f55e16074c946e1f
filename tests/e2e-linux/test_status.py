"""The status command from outside: its line and JSON object with the program counting or not,
no store, the options' exit codes; never a second copy, a window, a bus or display connection,
nor a change on disk. On the Wayland desktop waybar runs the manual's custom module and the
count shows in the bar."""

import json
import os
import re
import subprocess
import tempfile
import unittest

from private_session import PROGRAM, wait_for
from sekundar_case import REG_BINARY, REG_DWORD, SekundarCase, run, time_hex
from wayland import BAR_HEIGHT, WaylandDesktop

ONE_SECOND = 1.0 / 86400.0
NO_STORE = re.compile(r"^sekundar: Счетчиков еще нет: хранилище (/\S+) не найдено\. "
                      r"Оно появится при первом запуске программы\.\n$")


def card(total, used):
    """The stored values of card mode, the times in seconds."""
    return {"Card": (REG_DWORD, "01000000"),
            "CardAllTime": (REG_BINARY, time_hex(total * ONE_SECOND)),
            "CardNowTime": (REG_BINARY, time_hex(used * ONE_SECOND))}


def duration(seconds):
    """A length of time as the status writes it: whole days only from one day on."""
    days, rest = divmod(seconds, 86400)
    clock = "{}:{:02}:{:02}".format(rest // 3600, rest // 60 % 60, rest % 60)
    return clock if days == 0 else "{} дн. {:0>8}".format(days, clock)


class StatusCase(SekundarCase):
    with_tray = False

    def status(self, *args, trace=None):
        """Runs the command as from a text console: no display of any kind. With `trace`, a
        file that gets every socket connection of the process and its threads."""
        env = {k: v for k, v in self.desktop.env.items() if k not in ("DISPLAY",
                                                                    "WAYLAND_DISPLAY")}
        argv = [PROGRAM, *args]
        if trace:
            argv = ["strace", "-f", "-qq", "-e", "trace=connect", "-o", trace, *argv]
        return subprocess.run(argv, env=env, capture_output=True, text=True, timeout=60)

    def data_files(self):
        """The files beside the store with their bytes."""
        folder = os.path.dirname(self.desktop.database)
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as file:
                files[name] = file.read()
        return files


class WithoutAStore(StatusCase):
    def test_no_store_fails_with_a_reason_and_makes_nothing(self):
        home = self.desktop.env["HOME"]
        before = sorted(os.walk(home))
        for args in (["--status"], ["--status=json"]):
            result = self.status(*args)
            self.assertEqual(result.returncode, 1, args)
            self.assertEqual(result.stdout, "")
            match = NO_STORE.match(result.stderr)
            self.assertIsNotNone(match, result.stderr)
            self.assertEqual(match.group(1), self.desktop.database)
        self.assertEqual(sorted(os.walk(home)), before)

    def test_help_version_and_wrong_options(self):
        result = self.status("--help")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertTrue(result.stdout.startswith("Использование: sekundar [/hide]\n"),
                        result.stdout)
        self.assertIn("--status=json", result.stdout)

        result = self.status("--version")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout.splitlines()[0], "Sekundar 1.0.0.76")

        for args, problem in ((["--bogus"], "неизвестный параметр «--bogus»"),
                              (["--status=xml"],
                               "недопустимое значение «xml» параметра «--status»; возможно: json"),
                              (["--status", "extra"], "лишний аргумент «extra»")):
            result = self.status(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.stdout, "")
            self.assertEqual(result.stderr,
                             f"sekundar: {problem}\nСписок параметров: sekundar --help\n")


class WithTheProgramEnded(StatusCase):
    def test_card_texts_and_classes_from_the_store_as_a_kill_left_it(self):
        for (total, used), line, css_class, percentage in (
                ((3600, 2000), "Осталось 0:26:40 из 1:00:00", "ok", 55),
                ((3600, 3001), "Осталось 0:09:59 из 1:00:00", "low", 83),
                ((3600, 3700), "Время на карточке закончилось", "used-up", 100)):
            self.restart_with(card(total, used))
            # Killed, the program leaves its log and index beside the file.
            program = self.start("/hide")
            wait_for(lambda: os.path.exists(self.desktop.database + "-shm"),
                     what="the program's log and index")
            program.kill()
            program.wait()
            before = self.data_files()
            result = self.status("--status")
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (0, line + "\n", ""))
            result = self.status("--status=json")
            self.assertEqual((result.returncode, result.stderr), (0, ""))
            status = json.loads(result.stdout)
            self.assertEqual(status["text"], line)
            self.assertEqual((status["class"], status["percentage"], status["mode"]),
                             (css_class, percentage, "card"))
            self.assertEqual((status["card_total_seconds"], status["card_used_seconds"],
                              status["card_left_seconds"]), (total, used, total - used))
            self.assertEqual(status["tooltip"].splitlines()[-3:],
                             ["Всего: " + duration(total), "Прошло: " + duration(used),
                              "Осталось: " + ("-" if used > total else "") +
                              duration(abs(total - used))])
            # The index is shared memory that readers mark; nothing else changes.
            after = self.data_files()
            after["registry.sqlite3-shm"] = before["registry.sqlite3-shm"]
            self.assertEqual(after, before)
            self.fresh_desktop()

    def test_a_wrongly_typed_counter_fails_and_a_wrongly_typed_threshold_is_noted(self):
        self.restart_with({**card(3600, 3300), "CardWarnTime": (REG_DWORD, "2C010000")})
        result = self.status("--status")
        self.assertEqual((result.returncode, result.stdout), (0, "Осталось 0:05:00 из 1:00:00\n"))
        self.assertIn('"CardWarnTime"', result.stderr)
        self.assertIn("порог по умолчанию, 0:10:00", result.stderr)

        self.desktop.store("CardNowTime", REG_DWORD, "01000000")
        result = self.status("--status=json")
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertEqual(result.stderr, 'sekundar: Значение "CardNowTime" в хранилище '
                         f"{self.desktop.database} неверного типа или размера.\n")


class WhileTheProgramCounts(StatusCase):
    def test_the_count_as_it_grows_without_a_second_copy_or_a_connection(self):
        program = self.start("/hide")
        self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="two counted seconds")
        owner = self.name_owner()
        self.assertIsNotNone(owner)
        trace = os.path.join(self.desktop.root, "status.strace")
        shown = []
        for args in (["--status"], ["--status=json"], ["--status"]):
            low = self.ticks_stored("InetTime")
            result = self.status(*args, trace=trace)
            high = self.ticks_stored("InetTime")
            self.assertEqual((result.returncode, result.stderr), (0, ""), args)
            if args == ["--status=json"]:
                status = json.loads(result.stdout)
                self.assertEqual((status["mode"], status["class"], status["percentage"]),
                                 ("per-second", "ok", 0))
                seconds = status["inet_seconds"]
                self.assertEqual(status["text"], duration(seconds))
            else:
                seconds = [s for s in range(low, high + 1)
                           if result.stdout == duration(s) + "\n"]
                self.assertEqual(len(seconds), 1, (result.stdout, low, high))
                seconds = seconds[0]
            self.assertTrue(low <= seconds <= high, (low, seconds, high))
            shown.append(seconds)
            # No X display, no bus, no single-instance socket: not a single connection.
            with open(trace) as file:
                self.assertNotIn("connect(", file.read())
            wait_for(lambda: self.ticks_stored("InetTime") > high, what="the next second")
        self.assertLess(shown[0], shown[-1], "the count did not grow")
        # The running copy was not asked for anything: it still owns its name, and its window
        # stays hidden.
        self.assertEqual(self.name_owner(), owner)
        self.assertFalse(self.main_shown())
        self.assertIsNone(program.poll())

    def name_owner(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.GetNameOwner",
             "string:io.github.sekundar.Sekundar"],
            env=self.desktop.env, capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else None


class WithATariff(StatusCase):
    def test_the_json_tells_todays_and_this_months_cost(self):
        # 0,60 a minute: a kopeck a second, so the cost is the seconds counted.
        self.restart_with({})
        self.desktop.store_text("Tariff", "price 0.60")
        self.desktop.store_text("Currency", "LEI")
        self.start("/hide")
        connection = self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="two counted seconds")
        self.desktop.network.disconnect(connection)
        result = self.status("--status=json")
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.returncode, 0)
        status = json.loads(result.stdout)
        seconds = status["inet_seconds"]
        self.assertLess(seconds, 100)
        self.assertEqual((status["cost_today"], status["cost_month"], status["currency"]),
                         (f"0.{seconds:02}", f"0.{seconds:02}", "LEI"))
        self.assertEqual(self.status("--status").stdout, duration(seconds) + "\n")


class WaybarModule(unittest.TestCase):
    """waybar on headless sway with the manual's module, the status of a card that runs low."""

    # The module as docs/manual.md gives it, and a style that makes its class and text easy to see.
    MODULE = {"exec": "sekundar --status=json", "return-type": "json", "interval": 1}
    STYLE = ("#custom-sekundar { font-size: 20px; color: #000000; background: #ffffff; }\n"
             "#custom-sekundar.low { background: #ffff00; }\n")
    YELLOW = b"\xff\xff\x00"

    def setUp(self):
        self.desktop = WaylandDesktop()
        self.addCleanup(self.desktop.close)

    def test_waybar_shows_the_text_in_the_style_of_its_class(self):
        # The store of a card with 9:59 left, as the program made it.
        first = self.desktop.start("/hide")
        wait_for(lambda: self.desktop.seconds_stored("CardNowTime") is not None,
                 what="the program's store")
        first.kill()
        first.wait()
        for name, (value_type, data) in card(3600, 3001).items():
            self.desktop.store(name, value_type, data)
        # "sekundar" on the PATH, as after installing the package.
        bin_folder = self.desktop._dir("bin")
        os.symlink(os.path.abspath(PROGRAM), os.path.join(bin_folder, "sekundar"))
        self.desktop.env["PATH"] = bin_folder + ":" + self.desktop.env["PATH"]
        self.desktop.start_waybar({"custom/sekundar": self.MODULE}, self.STYLE)

        # The class reaches the style: the module's ground turns yellow.
        def module():
            bar = self.desktop.screenshot().crop(self.desktop.output_rect()[0:3] + (BAR_HEIGHT,))
            box = bar.box_of(lambda x, y: bar.pixel(x, y) == self.YELLOW)
            return box and bar.crop(box)
        shown = wait_for(module, what="the module's yellow ground in the bar")
        # The text, read from the screen.
        self.assertIn("Осталось 0:09:59 из 1:00:00", self.read_text(shown))

    def read_text(self, picture):
        """The text in `picture` as tesseract reads it, enlarged three times first."""
        scale = 3
        rows = []
        for y in range(picture.y, picture.y + picture.height):
            row = b"".join(picture.pixel(x, y) * scale
                           for x in range(picture.x, picture.x + picture.width))
            rows.extend([row] * scale)
        with tempfile.NamedTemporaryFile(suffix=".ppm", dir=self.desktop.root) as image:
            image.write(b"P6 %d %d 255\n" % (picture.width * scale, picture.height * scale))
            image.write(b"".join(rows))
            image.flush()
            result = subprocess.run(["tesseract", image.name, "-", "-l", "rus", "--psm", "7"],
                                    capture_output=True, text=True, check=True)
        return " ".join(result.stdout.split())


if __name__ == "__main__":
    run()
