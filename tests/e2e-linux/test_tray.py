"""The tray icon on X11 with a tray that comes after the program: a StatusNotifier panel (a
watcher with a host) or an XEmbed tray gets the icon whichever comes first, and the icon stays
with the first when the other kind comes later."""

import time

from private_session import wait_for
from sekundar_case import SekundarCase, run

LATER = 3  # seconds after the start: the program has long made up its mind about the tray


class TraysThatComeLater(SekundarCase):
    with_tray = False

    def item(self):
        return wait_for(self.desktop.items, what="the icon's registration")[0]

    def test_a_status_notifier_panel_that_starts_later_gets_the_icon(self):
        self.start("/hide")
        time.sleep(LATER)
        self.desktop.start_watcher()
        self.assertIn("Sekundar", self.desktop.item_property(self.item(), "Id"))

    def test_an_xembed_tray_that_starts_later_gets_the_icon(self):
        self.start("/hide")
        time.sleep(LATER)
        self.desktop.start_tray()
        wait_for(self.desktop.tray_icon, what="the icon in the XEmbed tray")

    def test_the_icon_stays_with_the_first_tray_when_the_other_kind_comes(self):
        self.desktop.start_watcher()
        self.start("/hide")
        item = self.item()
        self.desktop.start_tray()
        time.sleep(LATER)
        self.assertEqual(self.desktop.items(), [item])
        self.assertIsNone(self.desktop.tray_icon(), "a second icon in the XEmbed tray")

        self.fresh_desktop()
        self.desktop.start_tray()
        self.start("/hide")
        icon = wait_for(self.desktop.tray_icon, what="the icon in the XEmbed tray")
        self.desktop.start_watcher()
        time.sleep(LATER)
        self.assertEqual(self.desktop.items(), [], "a second icon with the panel")
        self.assertEqual(self.desktop.tray_icon(), icon)


if __name__ == "__main__":
    run()
