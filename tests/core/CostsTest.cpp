// Costs over many connections: the tariff in force, days and months, and the comparison.
#include <gtest/gtest.h>

#include <vector>

#include "core/Costs.h"
#include "tests/core/Sessions.h"

namespace {

std::int64_t UtcOf(LocalDate date, int h, int m) {
    return At(date, h, m, 0, 0).startUtc;
}

TEST(Costs, AConnectionIsBilledByTheTariffInForceAtItsStart) {
    const LocalDate day{2026, 3, 10};
    const std::vector<TariffChange> changes = {
        TariffChangeOf(UtcOf(day, 10, 0), "price 1.20"),
        TariffChangeOf(UtcOf(day, 12, 0), "price 0.60"),
        TariffChangeOf(UtcOf(day, 14, 0), ""),  // the tariff removed
        TariffChangeOf(UtcOf(day, 16, 0), "price 2.00"),
        TariffChangeOf(UtcOf(day, 16, 0), "price 3.00"),   // saved again in the same second
        TariffChangeOf(UtcOf(day, 18, 0), "price 1,2,3"),  // a line that does not read
    };
    struct Case {
        const char* what;
        SessionTime session;
        std::optional<Kopecks> cost;  // a minute's cost; none: no tariff in force
    };
    const Case cases[] = {
        {"before the first tariff", At(day, 9, 59, 59, 60), std::nullopt},
        {"from the moment it is saved", At(day, 10, 0, 0, 60), 120},
        {"a change while connected waits for the next connection", At(day, 11, 59, 59, 3600),
         120 * 60},
        {"the new one", At(day, 12, 0, 0, 60), 60},
        {"after the removal", At(day, 14, 30, 0, 60), std::nullopt},
        {"of two saved together, the later", At(day, 16, 0, 0, 60), 300},
        {"after a line that does not read, nothing rather than the old price",
         At(day, 18, 0, 0, 60), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto bill = BillInForce(changes, c.session);
        EXPECT_EQ(bill ? std::optional(bill->cost) : std::nullopt, c.cost) << c.what;
    }
    EXPECT_EQ(TariffInForce({}, UtcOf(day, 12, 0)), nullptr);
}

TEST(Costs, AMonthOfShortConnectionsSumsExactlyFromItsConnections) {
    // 24 connections a day of 7 s at 1,10 a minute: 770/60 = 12.83, so 13 kopecks each. The
    // month's seconds at its rate would be 9 548; its bill is the sum of its connections.
    const std::vector<TariffChange> changes = {TariffChangeOf(0, "price 1.10")};
    std::vector<SessionTime> sessions;
    for (int day = 1; day <= 31; ++day) {
        for (int hour = 0; hour < 24; ++hour)
            sessions.push_back(At({2026, 3, day}, hour, 30, 0, 7));
    }
    const DayCosts costs = CostsByDay(sessions, changes);
    ASSERT_EQ(costs.days.size(), 31u);
    for (const auto& [date, cost] : costs.days)
        EXPECT_EQ(cost, 24 * 13) << date.day;
    EXPECT_EQ(costs.total, 744 * 13);
    EXPECT_EQ(costs.unpriced, 0);
    EXPECT_EQ(CostsByMonth(costs.days), (std::map<YearMonth, Kopecks>{{{2026, 3}, 9672}}));
}

TEST(Costs, DaysAndMonthsHoldTheirPartOfAConnectionAcrossMidnight) {
    const std::vector<TariffChange> changes = {
        TariffChangeOf(UtcOf({2026, 3, 1}, 0, 0), "price 1.00; fee 0.50")};
    const std::vector<SessionTime> sessions = {
        At({2026, 2, 28}, 12, 0, 0, 60),    // before any tariff
        At({2026, 3, 31}, 12, 0, 0, 60),    // 100 + 50
        At({2026, 3, 31}, 23, 59, 50, 20),  // 17 + 50 on 31 March, 16 on 1 April
        At({2026, 4, 1}, 0, 0, 30, 30),     // 50 + 50
        {INT64_MAX, 0, 60},                 // damaged
    };
    const DayCosts costs = CostsByDay(sessions, changes);
    EXPECT_EQ(costs.days,
              (std::map<LocalDate, Kopecks>{{{2026, 3, 31}, 150 + 67}, {{2026, 4, 1}, 16 + 100}}));
    EXPECT_EQ(costs.total, 150 + 83 + 100);
    EXPECT_EQ(costs.unpriced, 2);
    EXPECT_EQ(CostsByMonth(costs.days),
              (std::map<YearMonth, Kopecks>{{{2026, 3}, 217}, {{2026, 4}, 116}}));
}

TEST(Costs, TheComparisonReplaysTheLastMonthsUnderTheSecondTariff) {
    const LocalDate today{2026, 3, 17};
    const std::vector<TariffChange> changes = {
        TariffChangeOf(UtcOf({2025, 12, 1}, 0, 0), "price 1.20")};
    const Tariff other = TariffOf("price 0.60; step 60/60; fee 0.10");  // 70 for each
    const std::vector<SessionTime> sessions = {
        At({2025, 3, 17}, 12, 0, 0, 60),   // a year and a day ago
        At({2025, 6, 1}, 12, 0, 0, 60),    // before the tariff
        At({2025, 12, 17}, 12, 0, 0, 60),  // three months and a day ago
        At({2025, 12, 18}, 12, 0, 0, 60),  // the first day of three months
        At({2026, 2, 17}, 23, 59, 0, 60),  // a month and a day ago
        At({2026, 2, 18}, 0, 10, 0, 30),   // the first day of a month (the 17th in UTC)
        At({2026, 3, 17}, 23, 0, 0, 60),   // today (still the 17th in UTC)
        {INT64_MAX, 0, 60},                // damaged
    };
    struct Case {
        int months;
        LocalDate from;
        ReplayTotal inForce;
        ReplayTotal other;
    };
    const Case cases[] = {
        {1, {2026, 2, 18}, {60 + 120, 2, 0}, {140, 2, 0}},
        {3, {2025, 12, 18}, {120 + 120 + 60 + 120, 4, 0}, {280, 4, 0}},
        {12, {2025, 3, 18}, {120 + 120 + 120 + 60 + 120, 6, 1}, {420, 6, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        const auto comparison = CompareTariffs(sessions, changes, other, c.months, today);
        EXPECT_EQ(comparison.from, c.from);
        EXPECT_EQ(comparison.to, today);
        EXPECT_EQ(comparison.inForce.total, c.inForce.total);
        EXPECT_EQ(comparison.inForce.sessions, c.inForce.sessions);
        EXPECT_EQ(comparison.inForce.unpriced, c.inForce.unpriced);
        EXPECT_EQ(comparison.other.total, c.other.total);
        EXPECT_EQ(comparison.other.sessions, c.other.sessions);
        EXPECT_EQ(comparison.other.unpriced, c.other.unpriced);
    }
    // A month back from the 31st is the end of February.
    EXPECT_EQ(CompareTariffs({}, changes, other, 1, {2026, 3, 31}).from, (LocalDate{2026, 3, 1}));
}

}  // namespace
