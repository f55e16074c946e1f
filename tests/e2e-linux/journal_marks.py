"""The usage journal's session and day marks as a reader of the store finds them, and the seconds
they give each day."""

import collections
import re

from desktop import PROGRAM_KEY

JOURNAL_KEY = PROGRAM_KEY + "\\Journal"
# A session start or a new day: kind, date (day of the value's month, or the whole date), time,
# offset, and the counters of the mode.
MARK = re.compile(r"([SD]) (\d\d|\d{4}-\d\d-\d\d) \d\d:\d\d:\d\d [+-]\d{4} "
                  r"(?:s (?P<inet>\d+)|c \d+ (?P<used>\d+))")

Mark = collections.namedtuple("Mark", "kind date counter")


def journal_marks(sql):
    """The marks in the order of the journal's values, read with `sql` (a function that runs a
    statement on the store and returns sqlite3's lines)."""
    rows = sql("SELECT name, hex(data) FROM reg WHERE key = '{}' COLLATE NOCASE "
               "AND name IS NOT NULL;".format(JOURNAL_KEY))
    values = []
    for row in rows.splitlines():
        name, data = row.split("|")
        year, month, number = re.fullmatch(r"(\d{4})-(\d\d)(?:\.(\d+))?", name).groups()
        values.append(((int(year), int(month), int(number or 1)), bytes.fromhex(data).decode()))
    marks = []
    for (year, month, _), text in sorted(values):
        for line in text.splitlines():
            found = MARK.fullmatch(line)
            assert found, f"a line of the journal that is no mark: {line!r}"
            day = found.group(2)
            date = day if len(day) == 10 else f"{year}-{month:02}-{day}"
            marks.append(Mark(found.group(1), date,
                              int(found.group("inet") or found.group("used"))))
    return marks


def day_sums(marks, counter):
    """The seconds counted on each date: from each mark to the next, the last up to `counter`."""
    sums = {}
    ends = [mark.counter for mark in marks[1:]] + [counter]
    for mark, end in zip(marks, ends):
        sums[mark.date] = sums.get(mark.date, 0) + max(0, end - mark.counter)
    return sums
