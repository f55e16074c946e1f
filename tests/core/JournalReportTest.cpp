// The reports made from marks: totals by day, week, month and all time, the counters now, and
// marks that disagree with each other.
#include <gtest/gtest.h>

#include <vector>

#include "core/JournalReport.h"
#include "tests/core/Moments.h"

namespace {

Mark Start(const LocalMoment& moment, std::int64_t inet) {
    const CounterState state{false, inet, 0, 0};
    return {MarkKind::SessionStart, moment, state, state};
}

// One session of `seconds` on each of the dates, per-second mode, from a counter of 0.
std::vector<Mark> SessionsOn(const std::vector<LocalDate>& dates, std::int64_t seconds,
                             std::int64_t& counter) {
    std::vector<Mark> marks;
    for (const LocalDate& date : dates) {
        marks.push_back(Start(At(date, 12, 0, 0), counter));
        counter += seconds;
    }
    return marks;
}

TEST(JournalReport, TotalsOfTodayThisWeekThisMonthAndAllTime) {
    std::int64_t counter = 0;
    // Sunday 2026-02-01 ends a week; Monday 2026-02-02 starts the next.
    const auto marks = SessionsOn(
        {{2026, 1, 20}, {2026, 1, 31}, {2026, 2, 1}, {2026, 2, 2}, {2026, 2, 4}, {2026, 3, 1}}, 100,
        counter);
    const JournalReport report(marks, {false, counter, 0, 0});
    const UsageTotals totals = report.Totals({2026, 2, 4});
    EXPECT_EQ(totals.today, (Usage{100, 0}));
    EXPECT_EQ(totals.week, (Usage{200, 0}));   // the 2nd and the 4th
    EXPECT_EQ(totals.month, (Usage{300, 0}));  // the 1st, 2nd and 4th
    EXPECT_EQ(totals.all, (Usage{600, 0}));
    EXPECT_EQ(report.Totals({2026, 2, 3}).today, Usage{});
    EXPECT_EQ(report.Totals({2026, 2, 1}).week, (Usage{200, 0}));  // the 31st and the 1st
    EXPECT_EQ(report.Months(), (std::vector<MonthUsage>{
                                   {2026, 1, {200, 0}}, {2026, 2, {300, 0}}, {2026, 3, {100, 0}}}));
    EXPECT_EQ(report.Begins(), (LocalDate{2026, 1, 20}));
    EXPECT_EQ(report.DaysFrom({2026, 2, 1}, {2026, 2, 3}),
              (std::vector<DayUsage>{
                  {{2026, 2, 1}, {100, 0}}, {{2026, 2, 2}, {100, 0}}, {{2026, 2, 3}, {}}}));
}

TEST(JournalReport, TheCountersNowMoveOnlyTheLastPart) {
    std::int64_t counter = 0;
    auto marks = SessionsOn({{2026, 1, 20}, {2026, 1, 21}}, 100, counter);
    JournalReport report(marks, {false, 100, 0, 0});  // the second session has counted nothing
    EXPECT_EQ(report.Sessions().size(), 1u);
    report.Update({false, 150, 0, 0});
    report.Update({false, 160, 0, 0});
    EXPECT_EQ(report.Days(),
              (std::vector<DayUsage>{{{2026, 1, 20}, {100, 0}}, {{2026, 1, 21}, {60, 0}}}));
    EXPECT_EQ(report.Sessions().back(),
              (Session{At({2026, 1, 21}, 12, 0, 0), At({2026, 1, 21}, 12, 1, 0), 60, false}));
    EXPECT_EQ(report.Totals({2026, 1, 21}).all.perSecond, 160);
    // The same as a report made anew.
    EXPECT_EQ(report.Days(), JournalReport(marks, {false, 160, 0, 0}).Days());
}

// A counter that went down between two marks (changed from outside, or an event whose mark was
// lost) counts nothing there; the counter of the other mode, which a session start does not
// name, never counts for a part of this mode.
TEST(JournalReport, PartsCountOnlyTheirModesGrowthAndNeverBelowZero) {
    const CounterState card{true, 0, 3600, 500};
    const std::vector<Mark> marks = {
        Start(At({2026, 1, 20}, 12, 0, 0), 1000),
        Start(At({2026, 1, 21}, 12, 0, 0), 400),  // lower than before
        {MarkKind::SessionStart, At({2026, 1, 22}, 12, 0, 0), card, card},
        {MarkKind::ModeChange,
         At({2026, 1, 22}, 13, 0, 0),
         {true, 5000, 3600, 700},
         {false, 5000, 3600, 700}},
    };
    const JournalReport report(marks, {false, 5030, 3600, 700});
    EXPECT_EQ(report.Days(), (std::vector<DayUsage>{{{2026, 1, 22}, {30, 200}}}));
}

// An event while offline neither lengthens the session before it nor makes one of its own.
TEST(JournalReport, AnEventWhileOfflineLeavesTheSessionsAsTheyWere) {
    const std::vector<Mark> marks = {
        Start(At({2026, 1, 20}, 12, 0, 0), 0),
        {MarkKind::Reset, At({2026, 1, 20}, 18, 0, 0), {false, 60, 0, 0}, {false, 0, 0, 0}},
        {MarkKind::ModeChange, At({2026, 1, 20}, 18, 1, 0), {false, 0, 0, 0}, {true, 0, 0, 0}},
        Start(At({2026, 1, 21}, 12, 0, 0), 0),
    };
    const JournalReport report(marks, {false, 10, 0, 0});
    EXPECT_EQ(report.Sessions(),
              (std::vector<Session>{
                  {At({2026, 1, 20}, 12, 0, 0), At({2026, 1, 20}, 12, 1, 0), 60, false},
                  {At({2026, 1, 21}, 12, 0, 0), At({2026, 1, 21}, 12, 0, 10), 10, false}}));
    EXPECT_EQ(report.Events().size(), 2u);
}

}  // namespace
