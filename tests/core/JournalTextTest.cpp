// The journal's text: value names and mark lines written, read back, and refused when broken.
#include <gtest/gtest.h>

#include "core/JournalText.h"
#include "tests/core/Moments.h"

namespace {

const JournalPart kJanuary{2026, 1, 1};
const CounterState kPerSecond{false, 7'200, 3'600, 1'800};
const CounterState kCard{true, 7'200, 36'000, 1'800};

TEST(JournalText, EachMarkHasItsLineAndReadsBackTheSame) {
    struct Case {
        Mark mark;
        const char* line;
    };
    const Case cases[] = {
        {{MarkKind::SessionStart, At({2026, 1, 15}, 9, 5, 0), kPerSecond, kPerSecond},
         "S 15 09:05:00 +0300 s 7200"},
        {{MarkKind::NewDay, At({2026, 1, 16}, 0, 0, 0), kCard, kCard},
         "D 16 00:00:00 +0300 c 36000 1800"},
        {{MarkKind::CardSetUp, At({2026, 1, 31}, 23, 59, 59), kPerSecond, kCard},
         "C 31 23:59:59 +0300 s 7200 3600 1800 > c 7200 36000 1800"},
        {{MarkKind::Reset, At({2026, 1, 2}, 1, 2, 3, -570), kCard, {true, 7'200, 36'000, 0}},
         "R 02 01:02:03 -0930 c 7200 36000 1800 > c 7200 36000 0"},
        // A clock gone back to the month before: the whole date.
        {{MarkKind::TimeSet, At({2025, 12, 31}, 12, 0, 0, 0), kPerSecond, {false, 0, 3'600, 1'800}},
         "T 2025-12-31 12:00:00 +0000 s 7200 3600 1800 > s 0 3600 1800"},
        {{MarkKind::ModeChange,
          At({2026, 1, 9}, 8, 0, 0, 345),
          kCard,
          {false, 7'200, 36'000, 1'800}},
         "M 09 08:00:00 +0545 c 7200 36000 1800 > s 7200 36000 1800"},
        // A tariff saved, with the blanks of its line, and one removed.
        {{MarkKind::TariffSet, At({2026, 1, 15}, 9, 5, 0), kPerSecond, kPerSecond,
          "price 1.20; step 60/1; zone Mo-Fr 23:00-07:00 0.60"},
         "F 15 09:05:00 +0300 s 7200 3600 1800 > s 7200 3600 1800 price 1.20; step 60/1; zone "
         "Mo-Fr 23:00-07:00 0.60"},
        {{MarkKind::TariffSet, At({2026, 1, 15}, 9, 5, 0), kCard, kCard},
         "F 15 09:05:00 +0300 c 7200 36000 1800 > c 7200 36000 1800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MarkLine(c.mark, kJanuary), c.line);
        // The counters that a session start or new day leaves out come from the mark before.
        EXPECT_EQ(ParseMarkLine(c.line, kJanuary, c.mark.before), c.mark);
    }
}

TEST(JournalText, ASessionStartOrNewDayKeepsTheCountersItDoesNotName) {
    const CounterState before{false, 100, 200, 300};
    EXPECT_EQ(ParseMarkLine("S 15 09:05:00 +0300 s 150", kJanuary, before)->after,
              (CounterState{false, 150, 200, 300}));
    EXPECT_EQ(ParseMarkLine("D 16 00:00:00 +0300 c 900 400", kJanuary, before)->after,
              (CounterState{true, 100, 900, 400}));
}

TEST(JournalText, BrokenLinesAndUnknownKindsReadAsNothing) {
    for (const char* line : {
             "",
             "S",
             "X 15 09:05:00 +0300 s 7200",          // a kind this reader does not know
             "P 15 09:05:00 +0300 Тариф 1/1 0,50",  // a later kind with text
             "SS 15 09:05:00 +0300 s 7200",
             "S 32 09:05:00 +0300 s 7200",          // no such day
             "S 2026-02-29 09:05:00 +0300 s 7200",  // nor this one
             "S 5 09:05:00 +0300 s 7200",
             "S 15 24:00:00 +0300 s 7200",
             "S 15 09:60:00 +0300 s 7200",
             "S 15 9:05:00 +0300 s 7200",
             "S 15 09:05:00 +0360 s 7200",  // 60 minutes
             "S 15 09:05:00 +1900 s 7200",  // beyond ±18 hours
             "S 15 09:05:00 0300 s 7200",
             "S 15 09:05:00 +0300 x 7200",
             "S 15 09:05:00 +0300 s",
             "S 15 09:05:00 +0300 s 7200 1",
             "S 15 09:05:00 +0300 c 7200",
             "S 15 09:05:00 +0300 s 72a0",
             "S 15 09:05:00 +0300 s +7200",
             "S 15 09:05:00 +0300 s 10000000000000000",  // beyond 10^15 seconds
             "S 15  09:05:00 +0300 s 7200",
             "S 15 09:05:00 +0300 s 7200 ",
             "C 15 09:05:00 +0300 s 7200 3600 1800 c 7200 36000 1800",
             "C 15 09:05:00 +0300 s 7200 3600 1800 > c 7200 36000",
             "C 15 09:05:00 +0300 s 7200 3600 1800 > c 7200 36000 1800 price 1.20",
             "F 15 09:05:00 +0300 s 7200 3600 1800 > s 7200 3600 1800 ",  // a blank, no tariff
             "F 15 09:05:00 +0300 s 7200 3600 1800 s 7200 3600 1800 price 1.20",
             "R 15 09:05:00 +0300 s 7200 3600 > c 7200 36000 0 0",
             // No counter is below zero: a month's seconds would outnumber the counter's.
             "S 15 09:05:00 +0300 s -500",
             "D 15 00:00:00 +0300 c 3600 -60",
             "C 15 09:05:00 +0300 s 7200 3600 1800 > c 7200 -36000 1800",
             "M 15 09:05:00 +0300 s -1 3600 1800 > c 7200 3600 1800",
         }) {
        EXPECT_EQ(ParseMarkLine(line, kJanuary, kPerSecond), std::nullopt) << line;
    }
    // A zero character is damage wherever it stands, even in a tariff's text.
    using namespace std::string_view_literals;
    for (const std::string_view line :
         {"S 15 09:05:00 +0300 s 7200\0"sv, "S 15 09:05:00 +0300 s 7\0 200"sv,
          "F 15 09:05:00 +0300 s 7200 0 0 > s 7200 0 0 price 1.20\0; step 60/1"sv}) {
        EXPECT_EQ(ParseMarkLine(line, kJanuary, kPerSecond), std::nullopt) << line;
    }
    // A line ending of another system is not the line's.
    EXPECT_TRUE(ParseMarkLine("S 15 09:05:00 +0300 s 7200\r", kJanuary, kPerSecond));
}

TEST(JournalText, PartNamesHaveOneSpellingEach) {
    struct Case {
        JournalPart part;
        const char* name;
    };
    for (const Case& c : {Case{{2026, 1, 1}, "2026-01"}, Case{{2026, 12, 2}, "2026-12.2"},
                          Case{{1999, 7, 10}, "1999-07.10"}}) {
        EXPECT_EQ(PartValueName(c.part), c.name);
        EXPECT_EQ(ParsePartValueName(c.name), c.part);
    }
    for (const char* name : {"", "2026-1", "2026-13", "2026-00", "26-01", "2026-01.", "2026-01.1",
                             "2026-01.02", "2026-01.x", "2026-01-15", "Journal", "2026-01.0"})
        EXPECT_EQ(ParsePartValueName(name), std::nullopt) << name;
}

}  // namespace
