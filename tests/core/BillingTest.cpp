// Bills of single connections against figures worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "core/Billing.h"
#include "tests/core/Sessions.h"

namespace {

struct BillCase {
    const char* what;
    const char* tariff;
    SessionTime session;
    std::int64_t billedSeconds;
    Kopecks cost;
    std::vector<DayCost> days = {};  // empty: the whole cost on the first day
};

const char* const kNight = "price 1.20; zone Mo-Su 23:00-07:00 0.60";

TEST(Billing, ConnectionsCostWhatTheHandWorkedFiguresSay) {
    const BillCase cases[] = {
        // Each billed second costs the price per minute ÷ 60: 90 × 120 ÷ 60 = 180.
        {"per second", "price 1.20", At(kMonday, 12, 0, 0, 90), 90, 180},
        {"a second of 1,00 a minute is 1.67 kopecks", "price 1.00", At(kMonday, 12, 0, 0, 1), 1, 2},
        {"half a kopeck rounds up", "price 0.01", At(kMonday, 12, 0, 0, 30), 30, 1},
        {"29/60 of a kopeck rounds down", "price 0.01", At(kMonday, 12, 0, 0, 29), 29, 0},
        {"60/1, a short connection pays the first minute", "price 1.20; step 60/1",
         At(kMonday, 12, 0, 0, 10), 60, 120},
        {"60/1, then by the second", "price 1.20; step 60/1", At(kMonday, 12, 0, 0, 61), 61, 122},
        {"60/60, every begun minute", "price 1.20; step 60/60", At(kMonday, 12, 0, 0, 61), 120,
         240},
        {"30/30, a begun half minute", "price 1.20; step 30/30", At(kMonday, 12, 0, 0, 31), 60,
         120},
        {"30/30, whole half minutes", "price 1.20; step 30/30", At(kMonday, 12, 0, 0, 30), 30, 60},
        {"a crash-shortened connection is billed by what was counted", "price 1.20; step 60/60",
         At(kMonday, 12, 0, 0, 1234), 1260, 2520},
        {"the fee is added", "price 1.20; fee 0.50", At(kMonday, 12, 0, 0, 90), 90, 230},
        {"the minimum lifts a short connection's time, then the fee",
         "price 1.20; fee 0.50; minimum 1.00", At(kMonday, 12, 0, 0, 30), 30, 150},
        {"the minimum leaves a longer connection alone", "price 1.20; fee 0.50; minimum 1.00",
         At(kMonday, 12, 0, 0, 90), 90, 230},
        {"no second counted, no charge",
         "price 1.20; step 60/60; fee 0.50; minimum 1.00",
         At(kMonday, 12, 0, 0, 0),
         0,
         0,
         {}},
        // 60 s at 1,20 before 23:00, 60 s at 0,60 after it.
        {"into the night zone", kNight, At(kMonday, 22, 59, 0, 120), 120, 180},
        {"out of the night zone at 07:00", kNight, At(kTuesday, 6, 59, 30, 60), 60, 30 + 60},
        {"across midnight inside the zone, split by day",
         kNight,
         At(kMonday, 23, 59, 30, 60),
         60,
         60,
         {{kMonday, 30}, {kTuesday, 30}}},
        // 15 s counted, a whole minute billed: 10 s at night, 50 s by day.
        {"a unit running past the end is priced by its own seconds",
         "price 1.20; step 60/60; zone Mo-Su 23:00-07:00 0.60", At(kTuesday, 6, 59, 50, 15), 60,
         10 + 100},
        {"a weekend zone from Saturday's midnight",
         "price 1.20; zone Sa,Su 0.30",
         At(kFriday, 23, 59, 0, 120),
         120,
         150,
         {{kFriday, 120}, {kSaturday, 30}}},
        {"Friday's night zone runs into Saturday morning", "price 1.20; zone Fr 23:00-07:00 0.60",
         At(kSaturday, 6, 59, 0, 120), 120, 60 + 120},
        {"and not into Saturday night", "price 1.20; zone Fr 23:00-07:00 0.60",
         At(kSaturday, 23, 30, 0, 60), 60, 120},
        {"the first zone holding a moment gives its price",
         "price 1.20; zone Sa,Su 0.30; zone Mo-Su 23:00-07:00 0.60", At(kSaturday, 23, 30, 0, 60),
         60, 30},
        {"the start's offset places it on the local clock", kNight,
         At(kMonday, 23, 30, 0, 60, kMoscow), 60, 60},
        {"the same moment in London is still day", kNight, At(kMonday, 20, 30, 0, 60, 0), 60, 120},
        // 10 s on Monday: 16.67, rounded 17; 20 s in all: 33.33, rounded 33; Tuesday 33 - 17.
        {"rounded once per connection, not per day",
         "price 1.00",
         At(kMonday, 23, 59, 50, 20),
         20,
         33,
         {{kMonday, 17}, {kTuesday, 16}}},
        // The minimum adds 100 - 33 and the fee 50, both on the day it began.
        {"the fee and the minimum belong to the first day",
         "price 1.00; fee 0.50; minimum 1.00",
         At(kMonday, 23, 59, 50, 20),
         20,
         150,
         {{kMonday, 17 + 67 + 50}, {kTuesday, 16}}},
        // The dearest plausible bill still fits: 99 999 999,99 a minute for a century.
        {"the dearest plausible bill",
         "price 99999999.99; zone Sa,Su 12:00-13:00 99999999.99",
         At(kMonday, 0, 0, 0, kLongestSession),
         kLongestSession,
         525'959'999'947'404'000,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bill = BillSession(TariffOf(c.tariff), c.session);
        ASSERT_TRUE(bill);
        EXPECT_EQ(bill->billedSeconds, c.billedSeconds);
        EXPECT_EQ(bill->cost, c.cost);
        if (c.billedSeconds == 0) {
            EXPECT_TRUE(bill->days.empty());
            continue;
        }
        if (!c.days.empty()) {
            EXPECT_EQ(bill->days, c.days);
        } else if (c.billedSeconds < kSecondsPerDay) {
            ASSERT_EQ(bill->days.size(), 1u);
            EXPECT_EQ(bill->days[0].cost, c.cost);
        }
        Kopecks sum = 0;
        for (const auto& day : bill->days)
            sum += day.cost;
        EXPECT_EQ(sum, c.cost);
    }
}

TEST(Billing, OnlyADamagedJournalHoldsAConnectionThatCannotBeBilled) {
    const Tariff tariff = TariffOf(kNight);
    const SessionTime damaged[] = {
        At(kMonday, 12, 0, 0, -1),
        At(kMonday, 12, 0, 0, kLongestSession + 1),
        At(kMonday, 12, 0, 0, 60, kWidestOffsetMinutes + 1),
        At(kMonday, 12, 0, 0, 60, -kWidestOffsetMinutes - 1),
        {kFarthestStart + 1, 0, 60},
        {-kFarthestStart - 1, 0, 60},
        {INT64_MAX, 0, INT64_MAX},
    };
    for (const auto& session : damaged) {
        EXPECT_FALSE(BillSession(tariff, session))
            << session.startUtc << " " << session.offsetMinutes << " " << session.seconds;
    }
    // The edges themselves are a journal's own.
    EXPECT_TRUE(BillSession(tariff, At(kMonday, 0, 0, 0, 60, kWidestOffsetMinutes)));
    EXPECT_TRUE(BillSession(tariff, {-kFarthestStart, -kWidestOffsetMinutes, 60}));
}

}  // namespace
