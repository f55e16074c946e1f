#!/usr/bin/python3
"""A month of synthetic use for the screenshots of the statistics window: a session on most of the
last 30 days, as the journal's values (one a month) and the per-second counter they end at.

As a program it writes them as a registry file for regedit (the journal's lines as REG_SZ in the
hex(1) form, which holds line breaks), with the counter's value."""

import datetime
import struct
import sys

# Seconds online on each of the 30 days, the oldest first; 0 for a day off.
PATTERN = [5400, 7260, 0, 3900, 9030, 2700, 0, 6300, 4820, 10800, 3600, 0, 0, 7500, 5100,
           2460, 8400, 6000, 0, 4300, 9900, 3000, 5700, 0, 7200, 4000, 6600, 12600, 1800, 2745]


def journal(today=None):
    """({value name: text}, the per-second counter now)."""
    today = today or datetime.date.today()
    values = {}
    counter = 0
    for back, seconds in zip(range(len(PATTERN) - 1, -1, -1), PATTERN):
        if seconds == 0:
            continue
        day = today - datetime.timedelta(days=back)
        name = day.strftime("%Y-%m")
        values[name] = values.get(name, "") + f"S {day.day:02} 10:00:00 +0000 s {counter}\n"
        counter += seconds
    return values, counter


def registry_file():
    values, counter = journal()
    lines = ["Windows Registry Editor Version 5.00", "",
             "[HKEY_LOCAL_MACHINE\\Software\\Sekundar]",
             '"Card"=dword:00000000',
             '"InetTime"=hex:' + ",".join(f"{b:02x}" for b in struct.pack("<d", counter / 86400)),
             "", "[HKEY_LOCAL_MACHINE\\Software\\Sekundar\\Journal]"]
    for name, text in values.items():
        data = (text + "\0").encode("utf-16-le")
        lines.append(f'"{name}"=hex(1):' + ",".join(f"{b:02x}" for b in data))
    return "\r\n".join(lines) + "\r\n"


if __name__ == "__main__":
    # As regedit writes them: UTF-16 with its byte order mark, in which hex(1) is UTF-16 too.
    sys.stdout.buffer.write(b"\xff\xfe" + registry_file().encode("utf-16-le"))
