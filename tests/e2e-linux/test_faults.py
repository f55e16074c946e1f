"""Bad values in the store and a store that cannot be written: the described messages, and
nothing stored is lost."""

import glob
import os
import subprocess
import time

import accessibility as a11y
from private_session import wait_for
from sekundar_case import (COUNTER, REG_BINARY, REG_DWORD, REG_SZ, SekundarCase, run,
                           shown_seconds, time_hex)

CAPTION = "Sekundar"


def readable(read):
    """What `read` gives, or None while the store is missing or half made."""
    try:
        return read()
    except (subprocess.CalledProcessError, AssertionError):
        return None


class WrongValues(SekundarCase):
    def test_values_of_the_wrong_type_or_size_are_reported_and_kept(self):
        cases = [
            # name, type, bytes, message
            ("Card", REG_SZ, "3100", "Invalid data type for 'Card'"),
            ("InetTime", REG_BINARY, "00000000", "Invalid data type for 'InetTime'"),
            ("InetTime", REG_BINARY, "00" * 12, "Failed to get data for 'InetTime'"),
            ("InetTime", REG_BINARY, "000000000000F87F", "Invalid data type for 'InetTime'"),
        ]
        for name, value_type, data, message in cases:
            with self.subTest(name=name, data=data):
                self.fresh_desktop()
                self.restart_with({name: (value_type, data)})
                process = self.start()
                box, texts = self.message_box(CAPTION)
                self.assertIn(message, texts)
                self.desktop.network.connect("gsm")
                self.answer(box, "ok")
                self.wait_gone(CAPTION)
                time.sleep(2.5)  # online ticks must not overwrite the value
                self.assertEqual(self.desktop.stored(name), (value_type, data))
                self.assertIsNone(a11y.window(self.app(), CAPTION), "a second box opened")
                self.assertIsNone(process.poll())


class ReadOnlyStore(SekundarCase):
    def test_a_store_that_cannot_be_written_is_reported_once_and_loses_nothing(self):
        self.restart_with({"InetTime": (REG_BINARY, time_hex(42 / 86400))})
        process = self.start(read_only=os.path.dirname(self.desktop.database))
        box, texts = self.message_box(CAPTION)
        self.assertEqual(texts, ["Failed to set data for 'Card'"])
        self.desktop.network.connect("gsm")
        self.answer(box, "ok")
        self.wait_gone(CAPTION)
        time.sleep(2.5)
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a box a second")
        self.assertEqual(self.desktop.stored("InetTime"), (REG_BINARY, time_hex(42 / 86400)))
        self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "00000000"))
        self.assertIsNone(process.poll())


class DeletedStore(SekundarCase):
    def test_a_store_deleted_while_counting_is_made_again_and_the_count_goes_on(self):
        cases = [
            ("the file", lambda db: os.remove(db)),
            ("the file and its log", lambda db: [os.remove(db + suffix) for suffix in
                                                 ("", "-wal", "-shm") if os.path.exists(
                                                     db + suffix)]),
            ("the folder", lambda db: subprocess.run(["rm", "-rf", os.path.dirname(db)],
                                                     check=True)),
        ]
        for what, delete in cases:
            with self.subTest(what):
                self.fresh_desktop()
                process = self.start("/hide")
                self.desktop.network.connect("gsm")
                wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="two counted seconds")
                before = self.ticks_stored("InetTime")
                delete(self.desktop.database)
                wait_for(lambda: os.path.exists(self.desktop.database) and (readable(
                    lambda: self.ticks_stored("InetTime")) or 0) > before, timeout=15,
                    what="the count going on in a new store")
                process.kill()
                process.wait()
                after = self.ticks_stored("InetTime")
                self.start("/hide")
                wait_for(lambda: self.ticks_stored("InetTime") > after,
                         what="the next start counting on from the new store")
                self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "00000000"))


class HeldStore(SekundarCase):
    def test_a_database_held_by_another_program_freezes_nothing_and_loses_no_second(self):
        self.start()
        main = self.main_window()
        modem = self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="two counted seconds")
        holder = subprocess.Popen(["sqlite3", "-batch", self.desktop.database],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.kill)
        holder.stdin.write("BEGIN IMMEDIATE;\n.print held\n")
        holder.stdin.flush()
        self.assertEqual(holder.stdout.readline().strip(), "held")
        held_at = self.ticks_stored("InetTime")
        # The window counts on while the database is held, without a message.
        wait_for(lambda: (shown_seconds(main) or 0) >= held_at + 4, timeout=15,
                 what="the window counting while the database is held")
        self.assertLessEqual(self.ticks_stored("InetTime"), held_at + 1)
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a message while held")
        holder.stdin.write("COMMIT;\n")
        holder.stdin.close()
        self.assertEqual(holder.wait(timeout=20), 0)
        wait_for(lambda: self.ticks_stored("InetTime") >= held_at + 5,
                 what="the kept seconds written")
        self.desktop.network.disconnect(modem)
        time.sleep(1.5)  # a tick begun before the connection went down may still be stored
        self.assertEqual(self.ticks_stored("InetTime"), shown_seconds(main))
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a message after the hold")


class NotAStore(SekundarCase):
    def test_a_file_that_is_no_store_is_moved_aside_reported_once_and_counting_goes_on(self):
        database = self.desktop.database
        os.makedirs(os.path.dirname(database), mode=0o700)
        mine = "my notes, not a database\n" * 40
        with open(database, "w") as file:
            file.write(mine)
        self.start()
        box, texts = self.message_box(CAPTION)
        asides = glob.glob(database + ".not-a-database-*")
        self.assertEqual(len(asides), 1, asides)
        with open(asides[0]) as file:
            self.assertEqual(file.read(), mine)
        self.assertEqual(len(texts), 1, texts)
        self.assertIn('"{}"'.format(database), texts[0])
        self.assertIn('"{}"'.format(asides[0]), texts[0])
        self.desktop.network.connect("gsm")
        self.answer(box, "ok")
        self.wait_gone(CAPTION)
        wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="counting in the new store")
        self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "00000000"))
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a second message")


class AutostartSwitchedOff(SekundarCase):
    BOX = "Запускать при входе в систему"

    def test_an_entry_the_desktop_switched_off_reads_as_off_and_is_left_alone(self):
        for switch, on in (("Hidden=true", "Hidden=false"),
                           ("X-GNOME-Autostart-enabled=false", "X-GNOME-Autostart-enabled=true")):
            with self.subTest(switch):
                self.fresh_desktop()
                process = self.start("/hide")
                wait_for(lambda: os.path.exists(self.desktop.autostart_file),
                         what="the autostart file")
                wait_for(lambda: self.desktop.stored("CardNowTime"), what="the first start")
                process.kill()
                process.wait()
                with open(self.desktop.autostart_file, "a") as file:
                    file.write(switch + "\nX-Mine=kept\n")
                with open(self.desktop.autostart_file) as file:
                    before = file.read()
                self.start()
                main = self.main_window()
                self.wait_text(main, COUNTER + "00:00:00")
                self.assertFalse(a11y.checked(main, "check box", self.BOX))
                with open(self.desktop.autostart_file) as file:
                    self.assertEqual(file.read(), before)
                # The user turns it on in the program: the switch goes on, the rest stays.
                a11y.press(main, "check box", self.BOX)
                after = before.replace(switch, on)
                wait_for(lambda: self.autostart_text() == after, what="the entry switched on")

    def autostart_text(self):
        with open(self.desktop.autostart_file) as file:
            return file.read()


class ReadOnlyAutostart(SekundarCase):
    """An autostart folder that cannot be written costs only the entry: the store is made,
    loaded and counted all the same."""

    OTHER = "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other --flag\n"

    def autostart_folder(self):
        folder = os.path.dirname(self.desktop.autostart_file)
        os.makedirs(folder, exist_ok=True)
        return folder

    def test_a_first_start_reports_the_entry_once_and_makes_and_counts_the_store(self):
        self.start(read_only=self.autostart_folder())
        box, texts = self.message_box(CAPTION)
        self.assertEqual(texts, ["Failed to set data for 'Sekundar'"])
        self.desktop.network.connect("gsm")
        self.answer(box, "ok")
        self.wait_gone(CAPTION)
        wait_for(lambda: (readable(lambda: self.ticks_stored("InetTime")) or 0) >= 2,
                 what="counting in the new store")
        self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "00000000"))
        self.assertFalse(os.path.exists(self.desktop.autostart_file))
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a second message")

    def test_an_entry_of_another_command_that_cannot_be_rewritten_costs_one_message(self):
        self.restart_with({"InetTime": (REG_BINARY, time_hex(42 / 86400))})
        with open(self.desktop.autostart_file, "w") as file:
            file.write(self.OTHER)
        self.start(read_only=self.autostart_folder())
        box, texts = self.message_box(CAPTION)
        self.assertEqual(texts, ["Failed to set data for 'Sekundar'"])
        self.desktop.network.connect("gsm")
        self.answer(box, "ok")
        self.wait_gone(CAPTION)
        wait_for(lambda: self.ticks_stored("InetTime") >= 44, what="counting on from 42 s")
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a second message")
        with open(self.desktop.autostart_file) as file:
            self.assertEqual(file.read(), self.OTHER)

    def test_a_first_start_leaves_an_entry_that_the_desktop_switched_off(self):
        process = self.start("/hide")
        wait_for(lambda: self.desktop.stored("CardNowTime"), what="the first start")
        process.kill()
        process.wait()
        with open(self.desktop.autostart_file, "a") as file:
            file.write("Hidden=true\n")
        with open(self.desktop.autostart_file) as file:
            before = file.read()
        subprocess.run(["rm", "-rf", os.path.dirname(self.desktop.database)], check=True)
        self.start()
        main = self.main_window()
        self.wait_text(main, COUNTER + "00:00:00")
        wait_for(lambda: readable(lambda: self.desktop.stored("CardNowTime")),
                 what="the store made again")
        self.assertFalse(a11y.checked(main, "check box", AutostartSwitchedOff.BOX))
        with open(self.desktop.autostart_file) as file:
            self.assertEqual(file.read(), before)
        self.assertIsNone(a11y.window(self.app(), CAPTION), "a message")


class ClosedAtExit(SekundarCase):
    def test_exit_closes_the_store_and_leaves_no_log_beside_it(self):
        process = self.start("/hide")
        self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("InetTime") >= 2, what="two counted seconds")
        self.assertTrue(os.path.exists(self.desktop.database + "-wal"))
        icon = wait_for(self.desktop.tray_icon, what="the tray icon")
        before = set(self.desktop.xdotool("search", "--onlyvisible", "--classname", "sekundar"))
        self.desktop.xdotool("click", "--window", icon, "3")
        wait_for(lambda: set(self.desktop.xdotool(
            "search", "--onlyvisible", "--classname", "sekundar")) - before, what="the tray menu")
        self.desktop.xdotool("key", "Up", "Return")  # "Выход"
        self.assertEqual(process.wait(timeout=20), 0)
        for suffix in ("-wal", "-shm"):
            self.assertFalse(os.path.exists(self.desktop.database + suffix), suffix)
        self.assertGreaterEqual(self.ticks_stored("InetTime"), 2)


if __name__ == "__main__":
    run()
