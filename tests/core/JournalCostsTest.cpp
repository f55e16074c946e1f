// Pricing the journal: the tariff changes it records, its per-second connections, and their
// costs per connection, day and month.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/IsoText.h"
#include "core/JournalCosts.h"
#include "core/JournalText.h"
#include "core/TariffText.h"
#include "tests/core/Moments.h"

namespace {

CounterState PerSecond(std::int64_t inet) {
    return {false, inet, 0, 0};
}

Mark Start(const LocalMoment& at, const CounterState& state) {
    return {MarkKind::SessionStart, at, state, state};
}

Mark TariffSaved(const LocalMoment& at, const CounterState& state, const char* line) {
    return {MarkKind::TariffSet, at, state, state, line};
}

std::optional<Tariff> Stored(const char* line) {
    return ParseTariffText(line).value;
}

// The marks of journal lines of one month, each from the counters the one before left.
std::vector<Mark> MarksOf(const JournalPart& part, const std::vector<std::string>& lines) {
    std::vector<Mark> marks;
    CounterState state;
    for (const auto& line : lines) {
        const auto mark = ParseMarkLine(line, part, state);
        EXPECT_TRUE(mark) << line;
        if (!mark)
            break;
        marks.push_back(*mark);
        state = mark->after;
    }
    return marks;
}

// A minute online on 28 February, 5 and 20 March and a card's 10 minutes on 25 March; the
// tariff saved on 1 March at 1,00 a minute and on 15 March at 2,00.
class JournalCostsTest : public ::testing::Test {
  protected:
    std::vector<Mark> marks = {
        Start(At({2026, 2, 28}, 10, 0, 0), PerSecond(0)),
        TariffSaved(At({2026, 3, 1}, 12, 0, 0), PerSecond(60), "price 1.00"),
        Start(At({2026, 3, 5}, 23, 59, 30), PerSecond(60)),
        TariffSaved(At({2026, 3, 15}, 12, 0, 0), PerSecond(120), "price 2.00"),
        Start(At({2026, 3, 20}, 10, 0, 0), PerSecond(120)),
        {MarkKind::ModeChange, At({2026, 3, 25}, 9, 0, 0), PerSecond(180), {true, 180, 3600, 0}},
        Start(At({2026, 3, 25}, 10, 0, 0), {true, 180, 3600, 0}),
    };
    CounterState now{true, 180, 3600, 600};
};

TEST_F(JournalCostsTest, EachDayKeepsTheCostOfTheTariffInForceThen) {
    const JournalReport report(marks, now);
    const auto costs = CostsOfJournal(report, Stored("price 2.00"));
    ASSERT_TRUE(costs);
    // The card's connection is paid with the card: only the three per-second ones are billed.
    ASSERT_EQ(costs->sessions.size(), 3u);
    EXPECT_EQ(costs->days.sessionCost, (std::vector<std::optional<Kopecks>>{100, 100, 200}));
    // The first tariff prices the day before it too. The connection across midnight has no new
    // day's mark: the journal counts its minute for the 5th, and its cost goes there too.
    EXPECT_EQ(costs->Day({2026, 2, 28}), 100);
    EXPECT_EQ(costs->Day({2026, 3, 5}), 100);
    EXPECT_EQ(costs->Day({2026, 3, 6}), 0);
    EXPECT_EQ(costs->Day({2026, 3, 20}), 200);
    EXPECT_EQ(costs->Day({2026, 3, 25}), 0);
    EXPECT_EQ(costs->Month(2026, 2), 100);
    EXPECT_EQ(costs->Month(2026, 3), 300);
    EXPECT_EQ(costs->Month(2026, 4), 0);
    EXPECT_EQ(costs->days.total, 400);
    EXPECT_EQ(costs->days.unpriced, 0);
}

TEST_F(JournalCostsTest, WithoutAStoredTariffNothingIsPriced) {
    const JournalReport report(marks, now);
    EXPECT_FALSE(CostsOfJournal(report, std::nullopt));
    EXPECT_TRUE(TariffChanges(report.Events(), std::nullopt).empty());
    const JournalReport empty({}, {});
    const auto costs = CostsOfJournal(empty, Stored("price 1.00"));
    ASSERT_TRUE(costs);
    EXPECT_TRUE(costs->sessions.empty());
    EXPECT_EQ(costs->days.total, 0);
}

TEST_F(JournalCostsTest, WhereTheJournalRecordsNoChangeTheStoredTariffPricesItAll) {
    std::erase_if(marks, [](const Mark& mark) { return mark.kind == MarkKind::TariffSet; });
    const JournalReport report(marks, now);
    const auto costs = CostsOfJournal(report, Stored("price 0.60"));
    ASSERT_TRUE(costs);
    EXPECT_EQ(costs->days.sessionCost, (std::vector<std::optional<Kopecks>>{60, 60, 60}));
}

TEST_F(JournalCostsTest, AFirstChangeThatRemovedATariffPricesNothingBeforeIt) {
    marks[1].tariff.clear();
    marks[3].tariff = "price 1,2,3";  // a line that does not read: no cost rather than a wrong one
    marks.push_back(TariffSaved(At({2026, 3, 26}, 0, 0, 0), PerSecond(180), "price 3.00"));
    marks.push_back(Start(At({2026, 3, 27}, 8, 0, 0), PerSecond(180)));
    const JournalReport report(marks, PerSecond(240));
    const auto costs = CostsOfJournal(report, Stored("price 3.00"));
    ASSERT_TRUE(costs);
    EXPECT_EQ(costs->days.sessionCost,
              (std::vector<std::optional<Kopecks>>{std::nullopt, std::nullopt, std::nullopt, 300}));
    EXPECT_EQ(costs->days.unpriced, 3);
    EXPECT_EQ(costs->Month(2026, 3), 300);
}

// A connection's cost goes where its time goes: a day's cost and a month's are always those of
// days with time, and add up to what the connections cost.
TEST(JournalCostsDays, EachSecondsCostGoesToTheDayItsTimeGoesTo) {
    const struct {
        const char* what;
        const char* tariff;
        JournalPart part;
        std::vector<std::string> lines;
        std::int64_t inetNow;
        std::map<LocalDate, Kopecks> days;
        ZoneOffsets zone = {};
    } cases[] = {
        // The clock went back a day at 22:10: the journal counts 6,600 s for 30 November.
        {"the clock set back while online",
         "price 1.00",
         {2026, 12, 1},
         {"S 01 22:00:00 +0300 s 0", "D 2026-11-30 22:10:00 +0300 s 600",
          "D 01 00:00:00 +0300 s 7200"},
         10'800,
         {{{2026, 11, 30}, 11'000}, {{2026, 12, 1}, 7'000}}},
        // 10 s counted, a minute billed: its unused 50 s and the fee stay with the day.
        {"the first minute's rest before midnight",
         "price 1.20; step 60/1; fee 0.50",
         {2026, 3, 1},
         {"S 05 23:59:22 +0300 s 0"},
         10,
         {{{2026, 3, 5}, 120 + 50}}},
        // 38 s before midnight, 12 s after; the unused 10 s belong to the unit begun on the 5th.
        {"the first minute across midnight",
         "price 1.20; step 60/1; fee 0.50",
         {2026, 3, 1},
         {"S 05 23:59:22 +0300 s 0", "D 06 00:00:00 +0300 s 38"},
         50,
         {{{2026, 3, 5}, 76 + 20 + 50}, {{2026, 3, 6}, 24}}},
        // 90 s counted, 120 billed; the second minute began on the 6th and keeps its rest there.
        {"a later unit's rest on the day it began",
         "price 1.20; step 60/60",
         {2026, 3, 1},
         {"S 05 23:59:30 +0300 s 0", "D 06 00:00:00 +0300 s 30"},
         90,
         {{{2026, 3, 5}, 60}, {{2026, 3, 6}, 120 + 60}}},
        // 01:30 to 02:00 CET at 1,00, then 03:00 to 04:30 CEST in the free zone.
        {"into daylight saving",
         "price 1.00; zone Mo-Su 03:00-07:00 0.00",
         {2026, 3, 1},
         {"S 29 01:30:00 +0100 s 0"},
         7'200,
         {{{2026, 3, 29}, 3'000}},
         Berlin2026},
        // 01:00 to 03:00 CEST and 02:00 to 03:00 CET at 1,00, then 03:00 to 04:00 CET free.
        {"out of daylight saving",
         "price 1.00; zone Mo-Su 03:00-07:00 0.00",
         {2026, 10, 1},
         {"S 25 01:00:00 +0200 s 0"},
         14'400,
         {{{2026, 10, 25}, 18'000}},
         Berlin2026},
        // A journal kept in Moscow and read in Berlin: its own offset tells its clock.
        {"a journal kept under another zone",
         "price 1.00; zone Mo-Su 03:00-07:00 0.00",
         {2026, 3, 1},
         {"S 29 01:30:00 +0300 s 0"},
         7'200,
         {{{2026, 3, 29}, 9'000}},
         Berlin2026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JournalReport report(MarksOf(c.part, c.lines), PerSecond(c.inetNow), c.zone);
        const auto costs = CostsOfJournal(report, Stored(c.tariff));
        ASSERT_TRUE(costs);
        EXPECT_EQ(costs->days.days, c.days);
        Kopecks total = 0;
        for (const auto& [date, cost] : c.days)
            total += cost;
        EXPECT_EQ(costs->days.total, total);
        EXPECT_EQ(costs->days.sessionCost, (std::vector<std::optional<Kopecks>>{total}));
        Kopecks months = 0;
        for (const auto& [month, cost] : costs->months)
            months += cost;
        EXPECT_EQ(months, total);
        // Every day with a cost has per-second time to show it beside.
        for (const auto& [date, cost] : c.days) {
            const auto days = report.Days();
            EXPECT_TRUE(std::any_of(days.begin(), days.end(), [&](const DayUsage& day) {
                return day.date == date && day.usage.perSecond > 0;
            })) << IsoDate(date);
        }
    }
}

// A connection that no clock can have had is named, and its cost is in no sum.
TEST(JournalCostsDays, AConnectionThatCannotBeIsNamedAndLeftOut) {
    const struct {
        const char* what;
        const char* tariff;
        JournalPart part;
        const char* line;
        std::int64_t inetNow;
        const char* named;
    } cases[] = {
        {"ending after the year 9999",
         "price 1.00",
         {9999, 12, 1},
         "S 31 23:00:00 +0300 s 0",
         10'800,
         "начало 9999-12-31T23:00:00+03:00, 10800 с."},
        {"longer than any clock",
         "price 99999999.99",
         {2026, 3, 1},
         "S 05 10:00:00 +0300 s 0",
         8'640'000'000,
         "начало 2026-03-05T10:00:00+03:00, 8640000000 с."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto marks = MarksOf(c.part, {c.line});
        // A sound connection before it keeps its cost.
        marks.insert(marks.begin(), Start(At({2026, 3, 2}, 12, 0, 0), PerSecond(0)));
        marks[1].before = marks[1].after = PerSecond(60);
        const JournalReport report(marks, PerSecond(60 + c.inetNow));
        const auto costs = CostsOfJournal(report, Stored(c.tariff));
        ASSERT_TRUE(costs);
        ASSERT_EQ(costs->days.sessionCost.size(), 2u);
        EXPECT_TRUE(costs->days.sessionCost[0]);
        EXPECT_FALSE(costs->days.sessionCost[1]);
        EXPECT_EQ(costs->days.total, *costs->days.sessionCost[0]);
        EXPECT_EQ(costs->days.days.size(), 1u);
        const auto notes = ImpossibleSessionNotes(*costs);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(c.named), std::string::npos) << notes[0];
    }
    // A sound journal has nothing to tell.
    const JournalReport sound({Start(At({2026, 3, 2}, 12, 0, 0), PerSecond(0))}, PerSecond(60));
    EXPECT_TRUE(ImpossibleSessionNotes(*CostsOfJournal(sound, Stored("price 1.00"))).empty());
}

// The last counted second's end follows the clock across a change to daylight saving.
TEST(JournalCostsDays, ASessionEndsOnTheClockOfItsLastSecond) {
    const auto marks = MarksOf({2026, 3, 1}, {"S 29 01:30:00 +0100 s 0"});
    const JournalReport berlin(marks, PerSecond(7'200), Berlin2026);
    ASSERT_EQ(berlin.Sessions().size(), 1u);
    EXPECT_EQ(IsoMoment(berlin.Sessions()[0].end), "2026-03-29T04:30:00+02:00");
    // With no zone known, the clock of the mark goes on.
    const JournalReport unknown(marks, PerSecond(7'200));
    EXPECT_EQ(IsoMoment(unknown.Sessions()[0].end), "2026-03-29T03:30:00+01:00");
}

}  // namespace
