"""The settings dialog, the used-up card and the About dialog."""

import time

import accessibility as a11y
from private_session import wait_for
from sekundar_case import (REG_BINARY, REG_DWORD, REG_SZ, SekundarCase, run, time_hex,
                           time_text)

SETTINGS = "Настройка программы"
USED_UP = "Время на карточке закончилось"


class SettingsDialog(SekundarCase):
    def type_time(self, field, text):
        """Types a time into a time field as a user does: click its hours, type the digits."""
        x, y, width, height = a11y.extents(field)
        self.desktop.xdotool("mousemove", str(x + 6), str(y + height // 2))
        self.desktop.xdotool("click", "1")
        self.desktop.xdotool("type", "--delay", "60", text)

    def test_a_card_typed_into_the_time_editors_is_stored_with_ok(self):
        self.start()
        main = self.main_window()
        a11y.press(main, "push button", "Настройка")
        dialog = self.wait_window(SETTINGS)
        a11y.press(dialog, "radio button", "По карточке")
        wait_for(lambda: a11y.texts(dialog).count("Установка времени карточки") == 1,
                 what="the card panel")
        fields = [child for child in a11y.descendants(dialog)
                  if child.getRoleName() == "spin button" and a11y.showing(child)]
        # The card's total and used time, then the time at which its warning comes.
        self.assertEqual(len(fields), 3)
        self.type_time(fields[0], "020000")
        self.type_time(fields[1], "001500")
        self.type_time(fields[2], "003000")
        a11y.press(dialog, "push button", "OK")
        self.wait_gone(SETTINGS)

        self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "01000000"))
        self.assertEqual(self.desktop.stored("CardAllTime"), (REG_BINARY, time_hex(7200 / 86400)))
        self.assertEqual(self.desktop.stored("CardNowTime"), (REG_BINARY, time_hex(900 / 86400)))
        self.assertEqual(self.desktop.stored("CardWarn"), (REG_DWORD, "01000000"))
        self.assertEqual(self.desktop.stored("CardWarnTime"), (REG_BINARY, time_hex(1800 / 86400)))
        for text in (time_text(7200), time_text(900), time_text(6300)):
            self.wait_text(main, text)

    def test_ok_keeps_the_whole_days_and_stores_the_days_typed(self):
        self.restart_with({"InetTime": (REG_BINARY, time_hex(75.68))})
        self.start()
        main = self.main_window()
        a11y.press(main, "push button", "Настройка")
        dialog = self.wait_window(SETTINGS)
        # Each field is named by its label for a screen reader.
        named = {child.name: child for child in a11y.descendants(dialog)
                 if child.getRoleName() in ("spin button", "text") and a11y.showing(child)}
        self.assertIn("Прошло, время", named)
        days = named["Прошло, дней"]
        self.assertEqual(days.queryText().getText(0, -1), "75")
        a11y.press(dialog, "push button", "OK")
        self.wait_gone(SETTINGS)
        self.assertEqual(self.desktop.stored("InetTime"), (REG_BINARY, time_hex(75.68)))

        a11y.press(main, "push button", "Настройка")
        dialog = self.wait_window(SETTINGS)
        days = next(child for child in a11y.descendants(dialog)
                    if child.name == "Прошло, дней" and child.getRoleName() == "text"
                    and a11y.showing(child))
        x, y, width, height = a11y.extents(days)
        self.desktop.xdotool("mousemove", str(x + width // 2), str(y + height // 2))
        self.desktop.xdotool("click", "--repeat", "3", "1")
        self.desktop.xdotool("type", "--delay", "60", "3")
        wait_for(lambda: days.queryText().getText(0, -1) == "3", what="the typed days")
        a11y.press(dialog, "push button", "OK")
        self.wait_gone(SETTINGS)
        self.assertEqual(self.desktop.stored("InetTime"),
                         (REG_BINARY, time_hex(3 + 58752 / 86400)))

    def test_closing_the_dialog_stores_nothing(self):
        self.start()
        a11y.press(self.main_window(), "push button", "Настройка")
        dialog = self.wait_window(SETTINGS)
        a11y.press(dialog, "radio button", "По карточке")
        a11y.press(dialog, "push button", "Закрыть")
        self.wait_gone(SETTINGS)
        self.assertEqual(self.desktop.stored("Card"), (REG_DWORD, "00000000"))


class TariffDialog(SekundarCase):
    def type_into(self, field, text):
        """Types into a text field as a user does: click it, type."""
        x, y, width, height = a11y.extents(field)
        self.desktop.xdotool("mousemove", str(x + width // 2), str(y + height // 2))
        self.desktop.xdotool("click", "1")
        self.desktop.xdotool("type", "--delay", "60", text)
        wait_for(lambda: field.queryText().getText(0, -1) == text, what=f"the typed {text!r}")

    def test_a_tariff_typed_into_the_dialog_is_stored_with_ok_and_journaled(self):
        self.start()
        a11y.press(self.main_window(), "push button", "Настройка")
        settings = self.wait_window(SETTINGS)
        a11y.press(settings, "push button", "Тариф…")
        dialog = self.wait_window("Тариф")
        fields = [child for child in a11y.descendants(dialog)
                  if child.getRoleName() == "text" and a11y.showing(child)]
        # The price, the step of one's own, the fee and the minimum come first.
        price, _, fee = fields[:3]
        self.type_into(price, "1,20")
        self.type_into(fee, "0,5")
        a11y.press(dialog, "push button", "OK")
        self.wait_gone("Тариф")
        line = "price 1.20; step 1/1; fee 0.50"
        self.assertEqual(self.desktop.stored("Tariff"),
                         (REG_SZ, line.encode().hex().upper()))
        rows = self.desktop.sql(
            "SELECT hex(data) FROM reg "
            "WHERE key = 'HKEY_LOCAL_MACHINE\\Software\\Sekundar\\Journal' COLLATE NOCASE;")
        journal = "".join(bytes.fromhex(row).decode().rstrip("\0") for row in rows.split())
        self.assertIn(" > s 0 0 0 " + line + "\n", journal)
        a11y.press(settings, "push button", "Закрыть")
        self.wait_gone(SETTINGS)


class UsedUpCard(SekundarCase):
    def test_a_used_up_card_blinks_its_notice_and_counts_no_more(self):
        process = self.start()
        self.desktop.store("Card", REG_DWORD, "01000000")
        self.desktop.store("CardAllTime", REG_BINARY, time_hex(3 / 86400))
        self.desktop.store("CardNowTime", REG_BINARY, time_hex(1 / 86400))
        process.kill()
        process.wait()
        self.start()
        main = self.main_window()
        self.desktop.network.connect("cdma")
        wait_for(lambda: self.ticks_stored("CardNowTime") == 3, what="the card used up")

        seen = set()
        deadline = time.monotonic() + 6
        while time.monotonic() < deadline and len(seen) < 2:
            seen.add(USED_UP in a11y.texts(main))
            time.sleep(0.2)
        self.assertEqual(seen, {True, False}, "the notice does not blink")
        self.assertEqual(self.ticks_stored("CardNowTime"), 3)
        self.wait_text(main, time_text(0))  # nothing left


class AboutDialog(SekundarCase):
    def test_about_shows_its_texts_and_closes(self):
        self.start()
        a11y.press(self.main_window(), "push button", "О программе")
        about = self.wait_window("О программе")
        texts = a11y.texts(about)
        self.assertIn("Счетчик времени проведенного в интернете ", texts)
        self.assertTrue(any(text.startswith("Разработчик: ") for text in texts), texts)
        self.assertTrue(any(text.startswith("Web-сайт: ") for text in texts), texts)
        self.assertTrue(any(text.startswith("E-mail: ") for text in texts), texts)
        self.assertFalse(a11y.enabled(a11y.find(self.main_window(), "push button", "Обнулить")),
                         "the main window stays usable under the modal About dialog")
        a11y.press(about, "push button", "ОК")
        self.wait_gone("О программе")


if __name__ == "__main__":
    run()
