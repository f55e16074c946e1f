"""The card's warnings as the desktop's notifications: with a notification server stand-in (what
the program asks of the server, and its action), without any server (the program counts on and
the warning waits for one), and with real servers, dunst on X11 and mako on Wayland (the
notification on screen, and its action that shows the main window)."""

import json
import subprocess
import time
import unittest

import accessibility as a11y
from notifications import (APP_ID, NotificationServerStandIn, screen_text, start_dunst,
                           start_mako)
from private_session import MAIN_TITLE, wait_for
from sekundar_case import REG_BINARY, REG_DWORD, REG_SZ, SekundarCase, run, time_hex
from wayland import OTHER_PROGRAM, OTHER_TITLE, WaylandDesktop

USED_UP = "Время на карточке закончилось"
TEN_MINUTES_LEFT = "На карточке осталось 10 минут"
CARD_WARNED = "CardWarned"


def card(total, used):
    """A card with these times in seconds, in card mode, as stored values."""
    return {"Card": (REG_DWORD, "01000000"),
            "CardAllTime": (REG_BINARY, time_hex(total / 86400)),
            "CardNowTime": (REG_BINARY, time_hex(used / 86400))}


class WarningsToAServerStandIn(SekundarCase):
    def test_a_card_at_the_warning_time_is_warned_of_once_and_the_action_shows_the_window(self):
        server = NotificationServerStandIn(self.desktop)
        self.restart_with(card(900, 300))
        process = self.start("/hide")
        notification = wait_for(server.notifications, what="the warning")[0]
        self.assertEqual(notification, {
            "app_name": "Sekundar", "replaces_id": 0, "app_icon": "sekundar",
            "summary": "Sekundar", "body": TEN_MINUTES_LEFT, "actions": ["default", "Открыть"],
            "hints": {"desktop-entry": APP_ID}, "expire_timeout": -1})
        self.assertEqual(self.desktop.stored(CARD_WARNED), (REG_DWORD, "01000000"))
        self.assertFalse(self.main_shown())
        server.invoke(1)
        wait_for(self.main_shown, what="the main window after the notification's action")

        # Given once for this card: a new start does not warn again.
        process.kill()
        process.wait()
        self.start("/hide")
        time.sleep(3)
        self.assertEqual(len(server.notifications()), 1)

    def test_a_server_without_actions_gets_none(self):
        server = NotificationServerStandIn(self.desktop, capabilities="body")
        self.restart_with(card(300, 300))
        self.start("/hide")
        notification = wait_for(server.notifications, what="the warning")[0]
        self.assertEqual((notification["body"], notification["actions"]), (USED_UP, []))


class WarningsWithoutAServer(SekundarCase):
    def test_the_program_counts_on_and_the_warning_waits_for_a_server(self):
        self.restart_with(card(900, 300))
        process = self.start("/hide")
        self.desktop.network.connect("gsm")
        wait_for(lambda: self.desktop.stored(CARD_WARNED), what="the warning given")
        counted = self.ticks_stored("CardNowTime")
        wait_for(lambda: self.ticks_stored("CardNowTime") >= counted + 2,
                 what="counting to go on")
        self.assertIsNone(process.poll())

        server = NotificationServerStandIn(self.desktop)
        notification = wait_for(server.notifications, what="the warning that waited")[0]
        self.assertTrue(notification["body"].startswith("На карточке осталось "), notification)

    def test_a_warning_time_of_the_wrong_type_is_reported_once_and_the_default_holds(self):
        caption = "Sekundar"
        stored = card(900, 300)
        stored["CardWarnTime"] = (REG_SZ, "3100")
        self.restart_with(stored)
        process = self.start("/hide")
        box, texts = self.message_box(caption)
        self.assertIn('Значение "CardWarnTime" в хранилище неверно и не учтено: действует '
                      "значение по умолчанию.", texts)
        self.answer(box, "ok")
        self.wait_gone(caption)
        self.desktop.network.connect("gsm")
        wait_for(lambda: self.ticks_stored("CardNowTime") >= 302, what="counting")
        self.assertEqual(self.desktop.stored("CardWarnTime"), (REG_SZ, "3100"))
        self.assertEqual(self.desktop.stored(CARD_WARNED), (REG_DWORD, "01000000"))
        self.assertIsNone(a11y.window(self.app(), caption), "a second box opened")
        self.assertIsNone(process.poll())


class WarningsWithDunst(SekundarCase):
    def test_dunst_shows_the_used_up_warning_and_its_action_shows_the_window(self):
        start_dunst(self.desktop)
        self.restart_with(card(300, 300))
        self.start("/hide")

        def shown():
            result = subprocess.run(["dunstctl", "count", "displayed"], env=self.desktop.env,
                                    capture_output=True, text=True)
            return result.stdout.strip() == "1"
        wait_for(shown, what="dunst to show the warning")
        self.assertFalse(self.main_shown())
        self.assertIn(USED_UP, screen_text(self.desktop.screenshot_ppm()))

        subprocess.run(["dunstctl", "action", "0"], env=self.desktop.env, check=True)
        wait_for(self.main_shown, what="the main window after dunst's action")


class WarningsOnWayland(unittest.TestCase):
    def setUp(self):
        self.desktop = WaylandDesktop()
        self.addCleanup(self.desktop.close)

    def start_hidden(self):
        process = self.desktop.start("/hide")
        wait_for(lambda: process.poll() is not None or self.desktop.bus_has(APP_ID),
                 what="the program's name on the bus")
        self.assertIsNone(process.poll(), "the program ended at start")
        return process

    def start_with_card(self, total, used, hidden=True):
        """The program started (hidden) on a store that holds this card."""
        first = self.start_hidden()
        wait_for(lambda: self.desktop.seconds_stored("CardNowTime") is not None,
                 what="the first start's values")
        first.kill()
        first.wait()
        for name, (value_type, data) in card(total, used).items():
            self.desktop.store(name, value_type, data)
        return self.start_hidden() if hidden else self.desktop.start()

    def windows(self, process, name, state="visible"):
        return [w for w in self.desktop.windows(process.pid)
                if w.get("name") == name and w.get(state)]

    def makoctl(self, *args):
        return subprocess.run(["makoctl", *args], env=self.desktop.env, capture_output=True,
                              text=True, check=True, **self.desktop.run_as()).stdout

    def test_mako_started_after_the_program_shows_the_warning_and_its_action_the_window(self):
        process = self.start_with_card(900, 300)
        # No server on this desktop yet: the warning is given, and waits for one.
        wait_for(lambda: "CardWarned" in self.desktop.sql(
            "SELECT name FROM reg WHERE name = 'CardWarned';"), what="the warning given")
        start_mako(self.desktop)

        def listed():
            data = json.loads(self.makoctl("list"))["data"][0]
            return [n for n in data if n["app-name"]["data"] == "Sekundar"]
        notification = wait_for(listed, what="mako to show the warning")[0]
        self.assertEqual(notification["body"]["data"], TEN_MINUTES_LEFT)
        self.assertEqual(notification["summary"]["data"], "Sekundar")
        self.assertEqual(self.windows(process, MAIN_TITLE), [])
        # mako draws a moment after it lists the notification.
        wait_for(lambda: TEN_MINUTES_LEFT in screen_text(self.desktop.screenshot_ppm()),
                 what="the warning on screen")

        self.makoctl("invoke", "-n", str(notification["id"]["data"]))
        wait_for(lambda: self.windows(process, MAIN_TITLE),
                 what="the main window after mako's action")

    # The compositor moves the focus away from the window in use only for a token it gave: the
    # program activates its window with the one that the server passes on for the click, and
    # with no other (one that the compositor never gave leaves the focus where it is).
    def test_the_action_activates_the_window_with_the_servers_token(self):
        server = NotificationServerStandIn(self.desktop)
        process = self.start_with_card(900, 300, hidden=False)
        wait_for(server.notifications, what="the warning")
        wait_for(lambda: self.windows(process, MAIN_TITLE), what="the main window")
        # Floating, the other window lies over the main window, and it has the focus.
        other = self.desktop.spawn([OTHER_PROGRAM],
                                   env=dict(self.desktop.env, QT_QPA_PLATFORM="wayland"))
        wait_for(lambda: self.windows(other, OTHER_TITLE), what="the other window")
        self.assertIsNotNone(self.desktop.swaymsg(f"[pid={other.pid}]", "floating", "enable"))
        wait_for(lambda: self.windows(other, OTHER_TITLE, "focused"),
                 what="the other window to have the focus")

        server.invoke(1, token="not-from-the-compositor")
        time.sleep(2)
        self.assertEqual(self.windows(process, MAIN_TITLE, "focused"), [])

        server.invoke(1, token=self.desktop.activation_token())
        wait_for(lambda: self.windows(process, MAIN_TITLE, "focused"),
                 what="the main window to have the focus")
        self.assertEqual(self.windows(other, OTHER_TITLE, "focused"), [])


if __name__ == "__main__":
    run()
