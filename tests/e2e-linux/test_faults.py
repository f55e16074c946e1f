"""Bad values in the store and a store that cannot be written: the described messages, and
nothing stored is lost."""

import os
import time

import accessibility as a11y
from desktop import wait_for
from sekundar_case import REG_BINARY, REG_DWORD, REG_SZ, SekundarCase, run, time_hex

CAPTION = "Sekundar"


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


if __name__ == "__main__":
    run()
