"""The journal's export on the command line, from outside: CSV and JSON of a prepared journal
into a pipe and into a file, read back with Python's csv and json modules and, for the CSV, with
LibreOffice Calc importing it as a Russian user's spreadsheet does; an empty journal; no store."""

import csv
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from desktop import PROGRAM_KEY
from private_session import PROGRAM
from sekundar_case import REG_BINARY, REG_DWORD, SekundarCase, run, time_hex

JOURNAL_KEY = PROGRAM_KEY + "\\Journal"
ONE_SECOND = 1.0 / 86400.0

# A per-second session across midnight, a card set up and used, reset, and a card session in the
# next month that is still counting.
JOURNAL = {
    "2026-01": "S 15 23:05:00 +0300 s 7200\n"
               "D 16 00:00:00 +0300 s 10500\n"
               "C 16 09:30:00 +0300 s 11000 0 0 > c 11000 36000 0\n"
               "S 16 20:00:00 +0300 c 36000 0\n"
               "R 16 21:15:00 +0300 c 11000 36000 4500 > c 11000 36000 0\n",
    "2026-02": "S 03 10:00:00 +0300 c 36000 0\n",
}
COUNTERS = {"Card": (REG_DWORD, "01000000"),
            "InetTime": (REG_BINARY, time_hex(11000 * ONE_SECOND)),
            "CardAllTime": (REG_BINARY, time_hex(36000 * ONE_SECOND)),
            "CardNowTime": (REG_BINARY, time_hex(600 * ONE_SECOND))}
HEADER = ["Дата", "Посекундно (сек.)", "По карточке (сек.)", "Всего (сек.)", "Всего (время)"]
ROWS = [["2026-01-15", "3300", "0", "3300", "0:55:00"],
        ["2026-01-16", "500", "4500", "5000", "1:23:20"],
        ["2026-02-03", "0", "600", "600", "0:10:00"]]
# LibreOffice's import of CSV: ";" between cells, '"' around them, UTF-8 (76), from line 1, the
# column types left to detection, the language Russian (1049), quoted cells not forced to text,
# special numbers (dates, times) detected.
RUSSIAN_CSV_IMPORT = "CSV:59,34,76,1,,1049,false,true"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


class ExportCase(SekundarCase):
    with_tray = False

    def export(self, *args, stdout=subprocess.PIPE):
        """Runs the command as from a text console (no display of any kind)."""
        env = {k: v for k, v in self.desktop.env.items() if k not in ("DISPLAY",
                                                                    "WAYLAND_DISPLAY")}
        return subprocess.run([PROGRAM, *args], env=env, stdout=stdout, stderr=subprocess.PIPE,
                              timeout=60)

    def prepare_journal(self):
        self.restart_with(COUNTERS)
        for name, text in JOURNAL.items():
            self.desktop.store_text(name, text, key=JOURNAL_KEY)


class WithAJournal(ExportCase):
    def setUp(self):
        super().setUp()
        self.prepare_journal()

    def test_csv_into_a_pipe_and_a_file_reads_back_as_the_days(self):
        piped = self.export("--export=csv")
        self.assertEqual((piped.returncode, piped.stderr), (0, b""))
        path = os.path.join(self.desktop.root, "days.csv")
        with open(path, "wb") as file:
            redirected = self.export("--export=csv", stdout=file)
        self.assertEqual(redirected.returncode, 0)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), piped.stdout)
        # UTF-8 with its byte order mark, CRLF line ends.
        self.assertTrue(piped.stdout.startswith(b"\xef\xbb\xbf\xd0\x94"), piped.stdout[:8])
        self.assertEqual(piped.stdout.count(b"\r\n"), 4)
        self.assertEqual(piped.stdout.count(b"\n"), 4)
        with open(path, newline="", encoding="utf-8-sig") as file:
            self.assertEqual(list(csv.reader(file, delimiter=";")), [HEADER, *ROWS])

        narrowed = self.export("--export=csv", "--from=2026-01-16", "--to=2026-01-31")
        rows = list(csv.reader(io.StringIO(narrowed.stdout.decode("utf-8-sig"), newline=""),
                               delimiter=";"))
        self.assertEqual(rows, [HEADER, ROWS[1]])

    def test_json_holds_days_months_totals_sessions_and_events(self):
        result = self.export("--export=json")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        journal = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(list(journal), ["from", "to", "days", "months", "totals", "sessions",
                                         "events"])
        self.assertEqual([(d["date"], d["per_second_seconds"], d["card_seconds"])
                          for d in journal["days"]],
                         [(r[0], int(r[1]), int(r[2])) for r in ROWS])
        self.assertEqual([(m["month"], m["total_seconds"]) for m in journal["months"]],
                         [("2026-01", 8300), ("2026-02", 600)])
        self.assertEqual(journal["totals"]["total_seconds"], 8900)
        self.assertEqual([(s["start"], s["seconds"], s["mode"]) for s in journal["sessions"]],
                         [("2026-01-15T23:05:00+03:00", 3800, "per-second"),
                          ("2026-01-16T20:00:00+03:00", 4500, "card"),
                          ("2026-02-03T10:00:00+03:00", 600, "card")])
        self.assertEqual([(e["kind"], e["after"]["card_total_seconds"])
                          for e in journal["events"]], [("card-set-up", 36000), ("reset", 36000)])

        result = self.export("--export=json", "--from=2026-02-01")
        journal = json.loads(result.stdout)
        self.assertEqual((journal["from"], journal["to"]), ("2026-02-01", None))
        self.assertEqual([d["date"] for d in journal["days"]], ["2026-02-03"])
        self.assertEqual(journal["events"], [])

    @unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed")
    def test_libreoffice_in_russian_opens_the_csv_into_columns_of_dates_and_numbers(self):
        folder = tempfile.mkdtemp(dir=self.desktop.root)
        path = os.path.join(folder, "sekundar-all.csv")
        with open(path, "wb") as file:
            self.assertEqual(self.export("--export=csv", stdout=file).returncode, 0)
        cells = self.spreadsheet_cells(path)
        self.assertEqual([text for _, _, text in cells[0]], HEADER)
        for row, expected in zip(cells[1:], ROWS):
            self.assertEqual([kind for kind, _, _ in row],
                             ["date", "float", "float", "float", "time"], row)
            self.assertEqual(row[0][1], expected[0])  # the date's value
            self.assertEqual([float(value) for _, value, _ in row[1:4]],
                             [float(v) for v in expected[1:4]])
        self.assertEqual(len(cells), 1 + len(ROWS))

    def spreadsheet_cells(self, path):
        """The cells of the CSV as LibreOffice Calc imports it: (type, value, text) per cell, a
        list per row."""
        folder = os.path.dirname(path)
        profile = "file://" + os.path.join(self.desktop.root, "libreoffice-profile")
        subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless",
                        "--infilter=" + RUSSIAN_CSV_IMPORT, "--convert-to", "fods",
                        "--outdir", folder, path],
                       env={**self.desktop.env, "LANG": "C.UTF-8"}, capture_output=True,
                       check=True, timeout=300)
        document = ElementTree.parse(os.path.splitext(path)[0] + ".fods")
        rows = []
        for row in document.iter(f"{{{TABLE}}}table-row"):
            cells = []
            for cell in row.iter(f"{{{TABLE}}}table-cell"):
                kind = cell.get(f"{{{OFFICE}}}value-type")
                if kind is None:
                    continue
                value = (cell.get(f"{{{OFFICE}}}date-value") or cell.get(f"{{{OFFICE}}}time-value")
                         or cell.get(f"{{{OFFICE}}}value"))
                text = "".join(p.text or "" for p in cell.iter(f"{{{TEXT}}}p"))
                # Equal neighbours are written once, with their count.
                repeated = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
                cells.extend([(kind, value, text)] * repeated)
            if cells:
                rows.append(cells)
        return rows


class WithoutAJournal(ExportCase):
    def test_an_empty_journal_and_no_store(self):
        result = self.export("--export=csv")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertRegex(result.stderr.decode(), r"^sekundar: Счетчиков еще нет: хранилище /\S+ "
                         r"не найдено\. Оно появится при первом запуске программы\.\n$")

        self.restart_with(COUNTERS)
        result = self.export("--export=csv")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, ("\ufeff" + ";".join(HEADER) + "\r\n").encode())
        result = self.export("--export=json")
        journal = json.loads(result.stdout)
        self.assertEqual([journal[key] for key in ("days", "months", "sessions", "events")],
                         [[], [], [], []])

    def test_wrong_dates_end_with_code_2(self):
        self.restart_with(COUNTERS)
        for args in (["--export=csv", "--from=2026-02-30"], ["--from=2026-01-01"],
                     ["--export=json", "--from=2026-02-02", "--to=2026-02-01"]):
            result = self.export(*args)
            self.assertEqual((result.returncode, result.stdout), (2, b""), args)
            self.assertTrue(re.search("Список параметров: sekundar --help\n$",
                                      result.stderr.decode()), result.stderr)


if __name__ == "__main__":
    run()
