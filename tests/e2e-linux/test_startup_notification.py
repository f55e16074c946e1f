"""The launcher's startup feedback on X11: a start that a launcher announced (DESKTOP_STARTUP_ID)
ends its sequence with a "remove" message, also when it stays in the tray or hands off to the
running copy, so that no busy cursor waits for the launcher's timeout."""

from Xlib import X, display

from private_session import MAIN_TITLE, PROGRAM, wait_for
from sekundar_case import SekundarCase, run


class StartupMessages:
    """Reads the startup-notification messages broadcast on the root window, as a launcher's
    monitor does: pieces of 20 bytes, put together by the window that names each message."""

    def __init__(self, display_name):
        self.display = display.Display(display_name)
        self.display.screen().root.change_attributes(event_mask=X.PropertyChangeMask)
        self.begin = self.display.intern_atom("_NET_STARTUP_INFO_BEGIN")
        self.more = self.display.intern_atom("_NET_STARTUP_INFO")
        self.display.sync()
        self.partial = {}
        self.received = []  # (text, the window that named it)

    def close(self):
        self.display.close()

    def _read(self):
        while self.display.pending_events():
            event = self.display.next_event()
            if event.type != X.ClientMessage or event.data[0] != 8:
                continue
            sender = event.window.id
            if event.client_type == self.begin:
                self.partial[sender] = b""
            elif event.client_type != self.more or sender not in self.partial:
                continue
            piece = bytes(event.data[1])
            if b"\0" in piece:
                text = self.partial.pop(sender) + piece[:piece.index(b"\0")]
                self.received.append((text.decode(), sender))
            else:
                self.partial[sender] += piece

    def wait(self, text):
        """Waits for the message `text`; returns the window that named it."""
        def sender():
            self._read()
            return next((window for message, window in self.received if message == text), None)

        return wait_for(sender, what=repr(text))

    def client_of(self, window):
        """The part of a window id that tells which X client made it."""
        return window & ~self.display.display.info.resource_id_mask


class StartupNotification(SekundarCase):
    # An XEmbed tray's icon is a window, and Qt ends the sequence when it shows its first window;
    # a StatusNotifier panel (KDE Plasma on X11) shows the icon without one.
    with_tray = False

    def setUp(self):
        super().setUp()
        self.messages = StartupMessages(self.desktop.env["DISPLAY"])
        self.addCleanup(self.messages.close)

    def start_announced(self, startup_id, *args):
        return self.desktop.spawn([PROGRAM, *args],
                                  env=dict(self.desktop.env, DESKTOP_STARTUP_ID=startup_id))

    def test_a_hidden_start_ends_its_sequence(self):
        process = self.start_announced("sekundar-e2e-1_TIME0", "/hide")
        self.messages.wait("remove: ID=sekundar-e2e-1_TIME0")
        self.assertIsNone(process.poll())
        self.assertFalse(self.main_shown())

    def test_the_running_copy_ends_the_sequence_of_a_start_that_hands_off(self):
        first = self.start("/hide")
        second = self.start_announced("sekundar-e2e-2_TIME0")
        self.assertEqual(second.wait(timeout=20), 0)
        sender = self.messages.wait("remove: ID=sekundar-e2e-2_TIME0")
        main = wait_for(lambda: self.desktop.visible_windows(MAIN_TITLE), what="the main window")
        self.assertEqual(self.messages.client_of(sender), self.messages.client_of(int(main[0])))
        self.assertIsNone(first.poll())


if __name__ == "__main__":
    run()
