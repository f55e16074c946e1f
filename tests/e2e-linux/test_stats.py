"""The statistics window on an X11 desktop, read through the accessibility bus as a screen reader
reads it: opened from the main window and from the tray menu, its totals, its tables of months
and days and the chart's summary for a journal prepared in the store, and the live count; Esc
and "Закрыть" hide it. On Wayland the window shows in sway's tree."""

import datetime

import accessibility as a11y
from private_session import wait_for
from sekundar_case import REG_BINARY, REG_DWORD, REG_SZ, SekundarCase, run, time_hex

JOURNAL_KEY = "HKEY_LOCAL_MACHINE\\Software\\Sekundar\\Journal"
TITLE = "Статистика"
MONTHS = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
          "Октябрь", "Ноябрь", "Декабрь"]


def store_journal(desktop, month, text):
    """A value of the journal, as the store keeps text, with its key."""
    desktop.sql("INSERT OR IGNORE INTO reg(key, name) VALUES('{0}', NULL);"
                "INSERT INTO reg(key, name, type, data) VALUES('{0}', '{1}', {2}, '{3}');"
                .format(JOURNAL_KEY, month, REG_SZ, text))


class StatsWindow(SekundarCase):
    def prepare_journal(self):
        """Two hours on the 10th of last month and one hour today, per-second mode."""
        self.today = datetime.date.today()
        self.last = (self.today.replace(day=1) - datetime.timedelta(days=1)).replace(day=10)
        self.restart_with({"Card": (REG_DWORD, "00000000"),
                           "InetTime": (REG_BINARY, time_hex(10800 / 86400))})
        store_journal(self.desktop, self.last.strftime("%Y-%m"), "S 10 12:00:00 +0000 s 0\n")
        store_journal(self.desktop, self.today.strftime("%Y-%m"),
                      f"S {self.today.day:02} 00:00:01 +0000 s 7200\n")

    def month(self, date):
        return f"{MONTHS[date.month - 1]} {date.year}"

    def test_the_main_windows_button_opens_it_readable_and_it_follows_the_count(self):
        self.prepare_journal()
        self.start()
        main = self.main_window()
        a11y.press(main, "push button", "Статистика")
        stats = self.wait_window(TITLE)
        labels = a11y.texts(stats)
        self.assertIn("Сегодня:", labels)
        self.assertIn("За все время:", labels)
        self.assertIn("Журнал ведется с " + self.last.strftime("%d.%m.%Y"), labels)
        self.assertIn("1:00:00", labels)
        self.assertIn("3:00:00", labels)
        chart = [child for child in a11y.descendants(stats)
                 if child.name.startswith("Время в Интернете за последние")]
        self.assertEqual(len(chart), 1)
        self.assertIn("сегодня 1:00:00", chart[0].description)

        a11y.press(stats, "page tab", "Дни и месяцы")
        months, days = wait_for(lambda: [t for t in a11y.tables(stats) if a11y.showing(t)] or None,
                                what="the tables of the second page")[:2]
        if a11y.table_columns(months)[0] != "Месяц":
            months, days = days, months
        self.assertEqual(a11y.table_rows(months), [[self.month(self.today), "1:00:00"],
                                                   [self.month(self.last), "2:00:00"]])
        self.assertEqual(a11y.table_columns(days), ["Дата", "День", "Время"])
        self.assertEqual([row[0] for row in a11y.table_rows(days)],
                         [self.today.strftime("%d.%m.%Y")])
        self.assertIn("Итого за месяц: 1:00:00", a11y.texts(stats))

        # Online, it follows the count once a second.
        self.desktop.network.connect("gsm")
        wait_for(lambda: "Итого за месяц: 1:00:02" in a11y.texts(stats) or None,
                 what="the month's total to follow the count")

        a11y.press(stats, "push button", "Закрыть")
        self.wait_gone(TITLE)
        self.assertTrue(self.main_shown())

    def test_with_a_tariff_the_tables_show_the_costs(self):
        """A rouble a minute: the cost column in both tables and the month's cost total."""
        self.prepare_journal()
        self.desktop.store_text("Tariff", "price 1.00")
        self.start()
        a11y.press(self.main_window(), "push button", "Статистика")
        stats = self.wait_window(TITLE)
        self.assertIn("График:", a11y.texts(stats))
        a11y.press(stats, "page tab", "Дни и месяцы")
        months, days = wait_for(lambda: [t for t in a11y.tables(stats) if a11y.showing(t)] or None,
                                what="the tables of the second page")[:2]
        if a11y.table_columns(months)[0] != "Месяц":
            months, days = days, months
        self.assertEqual(a11y.table_columns(months), ["Месяц", "Время", "Стоимость"])
        self.assertEqual(a11y.table_columns(days), ["Дата", "День", "Время", "Стоимость"])
        # The sums in the locale's decimal separator.
        month_rows = a11y.table_rows(months)
        self.assertIn(month_rows[1][2], ("120,00 руб.", "120.00 руб."))
        total = [text for text in a11y.texts(stats) if text.startswith("Итого за месяц:")]
        self.assertEqual(len(total), 1)
        self.assertIn(total[0], ("Итого за месяц: 1:00:00 — 60,00 руб.",
                                 "Итого за месяц: 1:00:00 — 60.00 руб."))

    def test_the_tray_menus_item_opens_it_and_esc_hides_it(self):
        self.start("/hide")
        icon = wait_for(self.desktop.tray_icon, what="the tray icon")
        before = set(self.desktop.xdotool("search", "--onlyvisible", "--classname", "sekundar"))
        self.desktop.xdotool("click", "--window", icon, "3")
        wait_for(lambda: set(self.desktop.xdotool(
            "search", "--onlyvisible", "--classname", "sekundar")) - before, what="the tray menu")
        self.desktop.xdotool("key", "Down", "Down", "Down", "Return")  # the third: "Статистика"
        stats = self.wait_window(TITLE)
        self.assertIn("Журнал пока пуст: время появится здесь, когда компьютер выйдет в Интернет.",
                      a11y.texts(stats))
        self.assertFalse(self.main_shown())
        window = wait_for(lambda: self.desktop.visible_windows(TITLE), what="the window on screen")
        self.desktop.xdotool("windowactivate", "--sync", window[0])
        self.desktop.xdotool("key", "Escape")
        self.wait_gone(TITLE)


if __name__ == "__main__":
    run()
