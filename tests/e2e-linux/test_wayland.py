"""The program on a Wayland desktop (headless sway) with a StatusNotifier panel: the tray icon
registers with its name and tooltip whenever a panel is there, also one that starts later or
restarts; the program runs on Qt's Wayland plugin; a second start shows the running copy's
window, and however many copies start, one runs, even with its bus name taken by another user.
The panel hears of the tooltip once per counted second and of nothing else while it is unchanged."""

import struct
import subprocess
import time
import unittest

from desktop import MAIN_TITLE, PROGRAM, wait_for
from wayland import WaylandDesktop

APP_ID = "io.github.sekundar.Sekundar"
OFFLINE_TIP = "Время работы в Интернете: 00:00:00"
REG_DWORD = 4
REG_BINARY = 3
PROBE = ["org.freedesktop.NetworkManager", "ActiveConnections"]
TICKS = 3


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
