"""Random SIGKILLs while counting online: the store stays sound, at most the second in
progress is lost, the journal's days add up to the stored counter, and the next start continues
from what was stored."""

import os
import random
import re
import signal
import time

import accessibility as a11y
from journal_marks import day_sums, journal_marks
from private_session import wait_for
from sekundar_case import REG_BINARY, REG_DWORD, SekundarCase, run, seconds_of, time_hex

KILLS = 8


def shown_seconds(texts):
    for text in texts:
        found = re.search(r"(\d+):(\d\d):(\d\d)$", text)
        if found:
            hours, minutes, seconds = (int(part) for part in found.groups())
            return hours * 3600 + minutes * 60 + seconds
    return None


class CrashSafety(SekundarCase):
    def kill_loop(self, counter, label_of):
        seed = int(os.environ.get("SEKUNDAR_CRASH_SEED", time.time_ns() % 1_000_000))
        print(f"\n{self.id()}: seed {seed} (SEKUNDAR_CRASH_SEED repeats it)")
        rng = random.Random(seed)
        self.desktop.network.connect("gsm")
        stored = self.ticks_stored(counter)
        began = stored
        for kill in range(KILLS):
            process = self.start()
            main = self.main_window()
            wait_for(lambda: label_of(main) == stored, what=f"the stored {stored} s shown")
            time.sleep(rng.uniform(1.2, 3.5))
            shown = label_of(main)
            os.kill(process.pid, signal.SIGKILL)
            process.wait()

            with self.subTest(kill=kill, seed=seed):
                self.assertEqual(self.desktop.sql("PRAGMA integrity_check;").strip(), "ok")
                value = self.desktop.stored(counter)
                self.assertEqual(value[0], REG_BINARY)
                self.assertEqual(len(value[1]), 16)
                now = seconds_of(value[1])
                self.assertGreater(now, stored, "nothing counted")
                # At most the tick in progress is lost, and none is stored that was not begun.
                self.assertLessEqual(abs(now - shown), 1, (now, shown))
                # The journal began with the counter as it stood, and its days add up to what
                # was counted since.
                marks = journal_marks(self.desktop.sql)
                self.assertEqual(marks[0].counter, began, marks[:3])
                self.assertLessEqual(abs(sum(day_sums(marks, now).values()) - (now - began)), 1,
                                     (marks, now))
                stored = now

    def test_per_second_mode(self):
        self.restart_with({})
        self.kill_loop("InetTime", lambda main: shown_seconds(
            t for t in a11y.texts(main) if t.startswith("Время работы в Интернете: ")))

    def test_card_mode(self):
        self.restart_with({"Card": (REG_DWORD, "01000000"),
                           "CardAllTime": (REG_BINARY, time_hex(0.99))})

        def used(main):
            times = [shown_seconds([t]) for t in a11y.texts(main) if shown_seconds([t]) is not None]
            return times[1] if len(times) == 3 else None

        self.kill_loop("CardNowTime", used)


if __name__ == "__main__":
    run()
