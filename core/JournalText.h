// The journal's text: the names of its values (one or more per month) and one line per mark.
//
// A value is named after the month of its marks' local dates, "2026-01"; a month's further
// values (when one is full, or holds something that is not the journal's) are "2026-01.2",
// "2026-01.3" and so on. A line is
//
//     KIND DATE TIME OFFSET FIELDS
//
// KIND is the mark's letter (S, D, C, R, T, M, F); DATE the day of the value's month, two digits,
// or the whole date YYYY-MM-DD for a mark of another month; TIME the local time HH:MM:SS; OFFSET
// the local time's offset from UTC, +HHMM or -HHMM. The fields of a session start or a new day
// are the counters of the mode, "s INET" (per-second) or "c ALL NOW" (card: total and used);
// those of an event are the mode and all three counters before it, ">", and the same after it:
// "s INET ALL NOW > c INET ALL NOW". Counters are whole seconds, 0 or more. A reader skips a kind
// it does not know; a kind added later keeps an event's fields first, so that every mark still
// tells the counters at its moment, and puts its own after them. So does the tariff change (F):
// after the counters, a blank and the tariff's line (TariffText.h), or nothing when it was removed:
// "F 15 09:05:00 +0300 s 7200 0 0 > s 7200 0 0 price 1.20; step 60/1".
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "core/JournalMark.h"

// Which value of the journal: a month, and the number of the month's value (1 for the first).
struct JournalPart {
    int year = 1970;
    int month = 1;
    int number = 1;
    auto operator<=>(const JournalPart&) const = default;
};

std::string PartValueName(const JournalPart& part);
// The part a value name stands for; none for a name that is no part of the journal.
std::optional<JournalPart> ParsePartValueName(std::string_view name);

// The line of a mark in a value of the part's month, without its line feed.
std::string MarkLine(const Mark& mark, const JournalPart& part);
// The mark of a line of the part's value; none for a line that does not parse or whose kind
// this reader does not know. `previous` is the state after the mark before: a session start or
// a new day names only the counters of its mode, and keeps the others.
std::optional<Mark> ParseMarkLine(std::string_view line, const JournalPart& part,
                                  const CounterState& previous);
