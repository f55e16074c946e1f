// Pricing the journal: the tariff changes it records, its per-second connections, and their
// costs per connection, day and month.
#include <gtest/gtest.h>

#include "core/JournalCosts.h"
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
    EXPECT_EQ(costs->sessionCost, (std::vector<std::optional<Kopecks>>{100, 100, 200}));
    // The first tariff prices the day before it too; the connection across midnight splits
    // its minute over both days.
    EXPECT_EQ(costs->Day({2026, 2, 28}), 100);
    EXPECT_EQ(costs->Day({2026, 3, 5}), 50);
    EXPECT_EQ(costs->Day({2026, 3, 6}), 50);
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
    EXPECT_EQ(costs->sessionCost, (std::vector<std::optional<Kopecks>>{60, 60, 60}));
}

TEST_F(JournalCostsTest, AFirstChangeThatRemovedATariffPricesNothingBeforeIt) {
    marks[1].tariff.clear();
    marks[3].tariff = "price 1,2,3";  // a line that does not read: no cost rather than a wrong one
    marks.push_back(TariffSaved(At({2026, 3, 26}, 0, 0, 0), PerSecond(180), "price 3.00"));
    marks.push_back(Start(At({2026, 3, 27}, 8, 0, 0), PerSecond(180)));
    const JournalReport report(marks, PerSecond(240));
    const auto costs = CostsOfJournal(report, Stored("price 3.00"));
    ASSERT_TRUE(costs);
    EXPECT_EQ(costs->sessionCost,
              (std::vector<std::optional<Kopecks>>{std::nullopt, std::nullopt, std::nullopt, 300}));
    EXPECT_EQ(costs->days.unpriced, 3);
    EXPECT_EQ(costs->Month(2026, 3), 300);
}

}  // namespace
