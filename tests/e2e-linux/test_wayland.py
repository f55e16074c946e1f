"""The program on a Wayland desktop (headless sway) with a StatusNotifier panel: the tray icon
registers with its name and tooltip whenever a panel is there, also one that starts later or
restarts; the panel reads its menu over dbusmenu and its items run their commands, and waybar
draws it on a right click and opens the window from it; the program runs on Qt's Wayland
plugin; a second start shows the running copy's window, and however many copies start, one
runs, even with its bus name taken by another user. The panel hears of the tooltip once per
counted second and of nothing else while it is unchanged."""

import re
import struct
import subprocess
import time
import unittest

from private_session import MAIN_TITLE, PROGRAM, wait_for
from wayland import OTHER_PROGRAM, OTHER_TITLE, WaylandDesktop

APP_ID = "io.github.sekundar.Sekundar"
OFFLINE_TIP = "Время работы в Интернете: 00:00:00"
REG_DWORD = 4
REG_BINARY = 3
PROBE = ["org.freedesktop.NetworkManager", "ActiveConnections"]
TICKS = 3
MENU = ["Открыть", "Настойка", "Статистика", "Обнулить", "О программе", "Выход"]
DBUSMENU = "com.canonical.dbusmenu"


def seconds_hex(seconds):
    return struct.pack("<d", seconds / 86400).hex().upper()


class WaylandCase(unittest.TestCase):
    def setUp(self):
        self.desktop = WaylandDesktop()
        self.addCleanup(self.desktop.close)

    def item(self):
        """The program's item with the watcher, once it has registered."""
        return wait_for(lambda: self.desktop.items(), what="the tray icon's registration")[0]

    def assert_item_is_the_programs(self, item):
        self.assertIn("Sekundar", self.desktop.item_property(item, "Id"))
        self.assertIn("Sekundar", self.desktop.item_property(item, "Title"))
        self.assertIn("ApplicationStatus", self.desktop.item_property(item, "Category"))
        wait_for(lambda: OFFLINE_TIP in (self.desktop.item_property(item, "ToolTip") or ""),
                 what="the tooltip with the counter")
        # The globe comes as pixels.
        self.assertIn("array of bytes", self.desktop.item_property(item, "IconPixmap"))

    def main_window(self, process):
        def shown():
            windows = [w for w in self.desktop.windows(process.pid)
                       if w.get("name") == MAIN_TITLE and w.get("visible")]
            return windows[0] if windows else None
        return wait_for(shown, what="the main window on screen")

    def start_hidden(self, **kwargs):
        process = self.desktop.start("/hide", **kwargs)
        wait_for(lambda: process.poll() is not None or self.desktop.bus_has(APP_ID),
                 what="the program's name on the bus")
        self.assertIsNone(process.poll(), "the program ended at start")
        return process

    def window_named(self, process, name):
        def shown():
            return [w for w in self.desktop.windows(process.pid)
                    if w.get("name") == name and w.get("visible")]
        return wait_for(shown, what=name + " on screen")[0]

    def menu(self, item):
        """The item's dbusmenu: its service and object path."""
        reply = self.desktop.item_property(item, "Menu") or ""
        path = re.search(r"variant\s+(/\S*)", reply)
        self.assertIsNotNone(path, reply)
        return item.split("/", 1)[0], path.group(1)

    def menu_items(self, menu):
        """The menu's top-level items from GetLayout: [(id, label)]."""
        reply = self.desktop.call(*menu, DBUSMENU + ".GetLayout", "0", "-1", "@as []")
        self.assertIsNotNone(reply)
        return [(int(i), label) for i, label in
                re.findall(r"\((\d+), \{[^{}]*'label': <'([^']*)'>", reply)]

    def click(self, menu, item_id):
        self.assertIsNotNone(self.desktop.call(*menu, DBUSMENU + ".Event", str(item_id),
                                               "clicked", "<0>", "0"))

    def running_copies(self, processes):
        return [p for p in processes if p.poll() is None]


class TrayOnWayland(WaylandCase):
    def test_the_icon_registers_with_its_name_category_globe_and_tooltip(self):
        self.desktop.start_watcher()
        self.start_hidden()
        self.assert_item_is_the_programs(self.item())

    def test_a_panel_that_starts_after_the_program_shows_the_icon(self):
        self.start_hidden()
        time.sleep(3)  # the program has long made up its mind about the tray by now
        self.desktop.start_watcher()
        self.assert_item_is_the_programs(self.item())

    def test_a_panel_that_restarts_gets_the_icon_back(self):
        self.desktop.start_watcher()
        self.start_hidden()
        self.item()
        self.desktop.stop_watcher()
        self.desktop.start_watcher()
        self.assert_item_is_the_programs(self.item())

    def test_waybar_started_after_the_program_shows_the_icon(self):
        self.start_hidden()
        self.desktop.start_waybar()
        wait_for(lambda: self.desktop.bus_has("org.kde.StatusNotifierWatcher"), what="waybar")
        self.assert_item_is_the_programs(self.item())


class SignalsToThePanel(WaylandCase):
    """What the program sends the panel over a few online seconds and a few offline ones,
    counted on the bus; the program's probes of the NetworkManager stand-in count the ticks."""

    def probes(self, monitor, after=0.0):
        return [m for m in monitor.messages()
                if m.kind == "method call" and m.strings == PROBE and m.time > after]

    def signals_over_ticks(self, tip):
        """The program's signals on the session bus over TICKS online ticks and then TICKS
        offline ones, from when its item shows `tip`: (all of them, those after the first
        offline probe)."""
        item = self.item()
        wait_for(lambda: tip in (self.desktop.item_property(item, "ToolTip") or ""),
                 what=f"the tooltip {tip!r}")
        program = self.desktop.connections_of(self.process.pid)
        signals = self.desktop.monitor()
        probes = self.desktop.monitor("system")
        # From here on: the icon's registration, its signals included, is long past.
        online_from = time.time()
        modem = self.desktop.network.connect("gsm")
        # The first probe may have begun before the connection came up.
        wait_for(lambda: len(self.probes(probes, online_from)) >= TICKS + 1,
                 what="the online ticks")
        self.desktop.network.disconnect(modem)
        offline_from = time.time()
        wait_for(lambda: len(self.probes(probes, offline_from)) >= TICKS + 1,
                 what="the offline ticks")
        first_offline = self.probes(probes, offline_from)[0].time
        signals.stop()
        sent = [m for m in signals.messages()
                if m.kind == "signal" and m.sender in program and m.time >= online_from]
        return sent, [m for m in sent if m.time > first_offline]

    def start_panel_and_program(self, stored=None):
        self.desktop.start_network_manager()
        self.desktop.start_watcher()
        if stored:
            first = self.start_hidden()
            wait_for(lambda: self.desktop.seconds_stored("CardNowTime") is not None,
                     what="the first start's values")
            first.kill()
            first.wait()
            wait_for(lambda: not self.desktop.items(), what="the first start's icon to go")
            for name, (value_type, data) in stored.items():
                self.desktop.store(name, value_type, data)
        self.process = self.start_hidden()

    def test_one_new_tooltip_per_counted_second_and_none_offline(self):
        self.start_panel_and_program()
        sent, offline = self.signals_over_ticks(OFFLINE_TIP)
        counted = self.desktop.seconds_stored("InetTime")
        self.assertGreaterEqual(counted, TICKS)
        self.assertEqual([m.member for m in sent], ["NewToolTip"] * counted)
        self.assertEqual(offline, [])

    def test_a_used_up_card_sends_its_text_once(self):
        # The used-up card is counted again each online second and its texts stay as they are:
        # the first online tick turns the tooltip from the counter's text to the card's.
        self.start_panel_and_program({"Card": (REG_DWORD, "01000000"),
                                      "CardAllTime": (REG_BINARY, seconds_hex(10)),
                                      "CardNowTime": (REG_BINARY, seconds_hex(10))})
        sent, offline = self.signals_over_ticks(OFFLINE_TIP)
        self.assertEqual([m.member for m in sent], ["NewToolTip"])
        self.assertEqual(offline, [])
        self.assertIn("Осталось: 00:00:00", self.desktop.item_property(self.item(), "ToolTip"))
        self.assertEqual(self.desktop.seconds_stored("CardNowTime"), 10)


class TrayMenuOnWayland(WaylandCase):
    def test_the_panel_reads_the_six_items_and_each_runs_its_command(self):
        self.desktop.start_watcher()
        process = self.start_hidden()
        menu = self.menu(self.item())
        self.assertNotEqual(menu[1], "/NO_DBUSMENU")
        items = self.menu_items(menu)
        self.assertEqual([label for _, label in items], MENU)
        ids = dict((label, i) for i, label in items)
        # The panel announces the opening; the popup handler runs then.
        self.assertIsNotNone(self.desktop.call(*menu, DBUSMENU + ".AboutToShow", "0"))
        self.assertIsNotNone(self.desktop.call(*menu, DBUSMENU + ".Event", "0", "opened", "<0>",
                                               "0"))
        self.assertIsNone(process.poll())

        self.click(menu, ids["Открыть"])
        self.main_window(process)
        self.click(menu, ids["О программе"])
        self.window_named(process, "О программе")
        self.click(menu, ids["Статистика"])
        self.window_named(process, "Статистика")
        self.click(menu, ids["Настойка"])
        self.window_named(process, "Настройка программы")
        # "Выход" ends the program with its windows and the settings dialog open.
        self.click(menu, ids["Выход"])
        self.assertEqual(process.wait(timeout=20), 0)

    def test_asked_to_open_its_menu_itself_the_item_opens_no_window(self):
        self.desktop.start_watcher()
        process = self.start_hidden()
        item = self.item()
        service, path = item.split("/", 1)
        self.assertIsNotNone(self.desktop.call(service, "/" + path,
                                               "org.kde.StatusNotifierItem.ContextMenu",
                                               "100", "100"))
        time.sleep(2)  # a window would be in the tree by now
        self.assertEqual(self.desktop.windows(process.pid), [])
        self.assertIsNone(process.poll())
        # The menu still works from the panel: "Обнулить" asks its question.
        menu = self.menu(item)
        ids = dict((label, i) for i, label in self.menu_items(menu))
        self.click(menu, ids["Обнулить"])
        self.window_named(process, "Вопрос")


class WaybarMenuOnWayland(WaylandCase):
    """waybar's own menu of the icon, drawn by waybar from the program's dbusmenu and used with
    a pointer, as a user does."""

    def test_a_right_click_on_the_icon_opens_the_menu_and_its_items_the_windows(self):
        process = self.start_hidden()
        self.desktop.start_waybar()
        icon = self.desktop.tray_icon()
        program = self.desktop.connections_of(process.pid)
        calls = self.desktop.monitor()
        pointer = self.desktop.pointer()
        pointer.move(icon)
        before = self.desktop.screenshot()
        pointer.click("right")

        def menu_drawn():
            menu = self.desktop.screenshot().menu_since(before)
            return menu if menu and len(menu[1]) == len(MENU) else None
        lines = wait_for(menu_drawn, what=f"waybar's menu with {len(MENU)} lines")[1]

        # The panel told the program of the opening, which runs the popup handler (a call that
        # asks for no answer).
        wait_for(lambda: [m for m in calls.messages() if m.kind == "method call"
                          and m.member in ("AboutToShow", "AboutToShowGroup")
                          and m.destination in program], what="the panel's AboutToShow")
        self.assertIsNone(process.poll())
        self.assertEqual(self.desktop.windows(process.pid), [])

        # "Открыть", the first line.
        first = lines[0]
        pointer.move((first[0] + first[2] // 2, first[1] + first[3] // 2))
        pointer.click("left")
        window = self.main_window(process)
        wait_for(lambda: any(w.get("focused") for w in self.desktop.windows(process.pid)),
                 what="the main window to have the focus")
        self.assertEqual(window["shell"], "xdg_shell")

        # "Статистика", the third line, from the menu opened again.
        pointer.move(icon)
        before = self.desktop.screenshot()
        pointer.click("right")
        lines = wait_for(menu_drawn, what="waybar's menu again")[1]
        third = lines[2]
        pointer.move((third[0] + third[2] // 2, third[1] + third[3] // 2))
        pointer.click("left")
        self.window_named(process, "Статистика")


class WindowsOnWayland(WaylandCase):
    def test_the_program_runs_on_the_wayland_plugin_of_its_own_accord(self):
        # No QT_QPA_PLATFORM: a Wayland session is enough for Qt to choose Wayland.
        environment = {k: v for k, v in self.desktop.env.items() if k != "QT_QPA_PLATFORM"}
        environment["XDG_SESSION_TYPE"] = "wayland"
        process = self.desktop.spawn([PROGRAM], env=environment)
        window = self.main_window(process)
        self.assertEqual(window["shell"], "xdg_shell")
        self.assertEqual(window["app_id"], APP_ID)

    def test_a_second_start_shows_the_hidden_copy_in_front(self):
        first = self.start_hidden()
        self.assertEqual(self.desktop.windows(first.pid), [])
        second = self.desktop.start(env={"XDG_ACTIVATION_TOKEN": "from-the-launcher"})
        self.assertEqual(second.wait(timeout=20), 0)
        window = self.main_window(first)
        wait_for(lambda: any(w.get("focused") for w in self.desktop.windows(first.pid)),
                 what="the main window to have the focus")
        self.assertEqual(window["shell"], "xdg_shell")
        self.assertIsNone(first.poll())

    def test_a_second_start_brings_the_window_out_from_behind_another(self):
        first = self.desktop.start()
        self.main_window(first)
        other = self.desktop.spawn([OTHER_PROGRAM],
                                   env=dict(self.desktop.env, QT_QPA_PLATFORM="wayland"))
        self.window_named(other, OTHER_TITLE)
        # Floating too, the other window lies over the main window, and it has the focus.
        self.assertIsNotNone(self.desktop.swaymsg(f"[pid={other.pid}]", "floating", "enable"))

        def focused(process, name):
            return [w for w in self.desktop.windows(process.pid)
                    if w.get("name") == name and w.get("focused")]
        wait_for(lambda: focused(other, OTHER_TITLE), what="the other window to have the focus")
        self.assertEqual(focused(first, MAIN_TITLE), [])

        # The compositor moves the focus away from the window in use only for a token it gave.
        token = self.desktop.activation_token()
        second = self.desktop.start(env={"XDG_ACTIVATION_TOKEN": token})
        self.assertEqual(second.wait(timeout=20), 0)
        wait_for(lambda: focused(first, MAIN_TITLE), what="the main window to have the focus")
        self.assertEqual(focused(other, OTHER_TITLE), [])
        self.window_named(other, OTHER_TITLE)
        self.assertIsNone(first.poll())

    def test_a_name_held_by_another_user_does_not_keep_the_program_from_starting(self):
        # root takes the program's name on this user's session bus.
        holder = self.desktop.spawn(
            ["/usr/bin/python3", "-c",
             "import dbus, dbus.service, sys\n"
             "from dbus.mainloop.glib import DBusGMainLoop\n"
             "from gi.repository import GLib\n"
             "DBusGMainLoop(set_as_default=True)\n"
             f"name = dbus.service.BusName({APP_ID!r}, dbus.SessionBus())\n"
             "print('held', flush=True)\n"
             "GLib.MainLoop().run()\n"], as_user=False, stdout=subprocess.PIPE)
        self.addCleanup(holder.stdout.close)
        self.assertEqual(holder.stdout.readline().strip(), b"held")
        first = self.desktop.start()
        self.main_window(first)
        # The copies of this user still find each other.
        second = self.desktop.start()
        self.assertEqual(second.wait(timeout=20), 0)
        self.assertIsNone(first.poll())

    def test_ten_starts_at_once_leave_one_copy(self):
        copies = [self.desktop.start("/hide") for _ in range(10)]
        wait_for(lambda: len(self.running_copies(copies)) <= 1, timeout=30,
                 what="the other copies to end")
        self.assertEqual(len(self.running_copies(copies)), 1)
        self.assertEqual(sorted(p.returncode for p in copies if p.poll() is not None), [0] * 9)


if __name__ == "__main__":
    unittest.main()
