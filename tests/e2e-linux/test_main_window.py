"""Start-up, counting, hiding and showing, the hand-off, the reset and the end of the program."""

import os
import signal
import time

import accessibility as a11y
from private_session import MAIN_TITLE, wait_for
from sekundar_case import (REG_BINARY, REG_DWORD, SekundarCase, run, time_hex,
                           time_text)

RESET_QUESTION = "Вы действительно хотите обнулить счетчик времени в Интернете ?"


class FirstStart(SekundarCase):
    def test_first_start_stores_defaults_writes_autostart_and_centres_the_window(self):
        self.start()
        main = self.main_window()
        wait_for(self.main_shown, what="the main window on screen")
        self.wait_text(main, "Время работы в Интернете: " + time_text(0))

        for name in ("InetTime", "CardAllTime", "CardNowTime"):
            self.assertEqual(self.desktop.stored(name), (REG_BINARY, time_hex(0.0)), name)
        self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "00000000"))

        with open(self.desktop.autostart_file) as file:
            entry = file.read()
        self.assertIn('Exec="{}" /hide\n'.format(os.path.realpath(os.environ.get(
            "SEKUNDAR_PROGRAM", self.desktop_program()))), entry)
        valid, report = self.desktop_file_valid(self.desktop.autostart_file)
        self.assertTrue(valid, report)
        self.assertTrue(a11y.checked(main, "check box", "Запускать при входе в систему"))

        window = self.desktop.visible_windows(MAIN_TITLE)[0]
        x, y, width, height = self.desktop.geometry(window)
        self.assertLessEqual(abs((x + width / 2) - 512), 2, (x, width))
        self.assertLessEqual(abs((y + height / 2) - 384), 20, (y, height))

    def test_the_autostart_box_removes_and_writes_the_autostart_file(self):
        self.start()
        main = self.main_window()
        wait_for(lambda: os.path.exists(self.desktop.autostart_file), what="the autostart file")
        a11y.press(main, "check box", "Запускать при входе в систему")
        wait_for(lambda: not os.path.exists(self.desktop.autostart_file),
                 what="the autostart file removed")
        self.assertFalse(a11y.checked(main, "check box", "Запускать при входе в систему"))
        a11y.press(main, "check box", "Запускать при входе в систему")
        wait_for(lambda: os.path.exists(self.desktop.autostart_file),
                 what="the autostart file written again")

    def desktop_program(self):
        from private_session import PROGRAM

        return PROGRAM


class Counting(SekundarCase):
    def test_counts_only_while_a_modem_connection_is_up(self):
        self.start()
        main = self.main_window()
        ethernet = self.desktop.network.connect("802-3-ethernet")
        time.sleep(2.5)
        self.assertEqual(self.ticks_stored("InetTime"), 0, "a LAN connection counted")

        modem = self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("InetTime") >= 3, what="three counted seconds")
        self.desktop.network.disconnect(modem)
        time.sleep(1.5)  # a tick begun before the connection went down may still be stored
        stopped_at = self.ticks_stored("InetTime")
        self.wait_text(main, "Время работы в Интернете: " + time_text(stopped_at))
        time.sleep(2.5)
        self.assertEqual(self.ticks_stored("InetTime"), stopped_at, "counted while offline")
        self.desktop.network.disconnect(ethernet)

    def test_a_restart_continues_from_the_stored_count(self):
        process = self.start()
        modem = self.desktop.network.connect("pppoe")
        wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="two counted seconds")
        self.desktop.network.disconnect(modem)
        time.sleep(1.5)
        process.kill()
        process.wait()
        counted = self.ticks_stored("InetTime")
        self.start()
        self.wait_text(self.main_window(), "Время работы в Интернете: " + time_text(counted))


class HidingAndShowing(SekundarCase):
    def test_hide_starts_in_the_tray_and_the_icon_shows_the_window(self):
        self.start("/hide")
        icon = wait_for(self.desktop.tray_icon, what="the tray icon")
        time.sleep(1)
        self.assertFalse(self.main_shown())
        self.desktop.xdotool("click", "--window", icon, "--repeat", "2", "--delay", "80", "1")
        wait_for(self.main_shown, what="the main window after the icon's activation")

    def test_close_hides_and_a_second_copy_shows_it_again(self):
        first = self.start()
        main = self.main_window()
        wait_for(self.main_shown, what="the main window")
        a11y.press(main, "push button", "Закрыть")
        wait_for(lambda: not self.main_shown(), what="the window hidden")

        second = self.desktop.start("/hide")
        self.assertEqual(second.wait(timeout=20), 0)
        wait_for(self.main_shown, what="the main window shown by the second copy")
        self.assertIsNone(first.poll())

    def test_ten_simultaneous_starts_leave_one_copy(self):
        copies = [self.desktop.start() for _ in range(10)]
        wait_for(lambda: sum(c.poll() is not None for c in copies) >= 9, timeout=30,
                 what="nine copies to end")
        time.sleep(1)
        running = [c for c in copies if c.poll() is None]
        self.assertEqual(len(running), 1)
        self.assertTrue(all(c.returncode == 0 for c in copies if c is not running[0]))
        wait_for(lambda: len(self.desktop.visible_windows(MAIN_TITLE)) == 1,
                 what="one main window")
        self.assertEqual(self.desktop.sql("SELECT count(*) FROM reg WHERE name = 'Card';").strip(),
                         "1")


class Reset(SekundarCase):
    def test_no_keeps_the_count_and_yes_zeroes_it(self):
        self.start()
        self.desktop.store("InetTime", REG_BINARY, time_hex(125 / 86400.0))
        process_restart = self.desktop.processes[-1]
        process_restart.kill()
        process_restart.wait()
        self.start()
        main = self.main_window()
        self.wait_text(main, "Время работы в Интернете: " + time_text(125))

        a11y.press(main, "push button", "Обнулить")
        box, texts = self.message_box("Вопрос")
        self.assertIn(RESET_QUESTION, texts)
        self.answer(box, "no")
        self.wait_gone("Вопрос")
        self.assertEqual(self.ticks_stored("InetTime"), 125)

        a11y.press(main, "push button", "Обнулить")
        box, _ = self.message_box("Вопрос")
        self.answer(box, "yes")
        self.wait_gone("Вопрос")
        self.wait_text(main, "Время работы в Интернете: " + time_text(0))
        self.assertEqual(self.ticks_stored("InetTime"), 0)


class Exit(SekundarCase):
    def choose_exit(self):
        """Chooses "Выход" in the tray menu of the one running copy."""
        icon = wait_for(self.desktop.tray_icon, what="the tray icon")
        before = set(self.desktop.xdotool("search", "--onlyvisible", "--classname", "sekundar"))
        self.desktop.xdotool("click", "--window", icon, "3")
        # Popup menus are not on the accessibility tree; the menu is the window that opened.
        wait_for(lambda: set(self.desktop.xdotool(
            "search", "--onlyvisible", "--classname", "sekundar")) - before, what="the tray menu")
        self.desktop.xdotool("key", "Up", "Return")  # Up from no item selects the last: "Выход"

    def test_the_tray_menus_exit_ends_the_program_with_0(self):
        process = self.start("/hide")
        self.choose_exit()
        self.assertEqual(process.wait(timeout=20), 0)
        self.assertEqual(self.desktop.stored("Card")[0], REG_DWORD)  # nothing lost at the end

    def test_a_copy_started_as_the_running_one_ends_keeps_running(self):
        """As the session's autostart right after a log-out, or a user who quits and starts
        again: the new copy meets the old one while it ends, and must not hand off to it. The
        old copy is held up once its window has gone, as a busy machine may hold it up, until
        the new one is up."""
        copies = [self.start()]
        for restart in range(1, 13):
            ending = copies[-1]
            wait_for(lambda: self.desktop.visible_windows(MAIN_TITLE), what="the main window")
            self.choose_exit()
            wait_for(lambda: not self.desktop.visible_windows(MAIN_TITLE),
                     what="the old copy's window to go")
            ending.send_signal(signal.SIGSTOP)
            copies.append(self.desktop.start())
            wait_for(lambda: copies[-1].poll() is not None
                     or self.desktop.visible_windows(MAIN_TITLE), what="the new copy's window")
            ending.send_signal(signal.SIGCONT)
            self.assertEqual(ending.wait(timeout=20), 0)
            self.assertEqual([c.poll() for c in copies], [0] * (len(copies) - 1) + [None],
                             f"after restart {restart}")
        self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("InetTime") >= 1, what="the last copy counting")

if __name__ == "__main__":
    run()
