// The statistics' arithmetic and texts: the chart's axis and bars, dates, the card's outlook and
// the chart's summary.
#include <gtest/gtest.h>

#include "core/ChartScale.h"
#include "core/StatsText.h"
#include "tests/core/Moments.h"

namespace {

constexpr std::int64_t kHour = 3600;

TEST(ChartScale, TheAxisTakesTheSmallestRoundStepThatReachesTheMaximum) {
    const struct {
        std::int64_t maximum;
        ChartAxis axis;
    } cases[] = {
        {0, {15 * 60, 1}},                // nothing counted: one mark still
        {-5, {15 * 60, 1}},               //
        {1, {15 * 60, 1}},                //
        {15 * 60, {15 * 60, 1}},          // exactly on a mark
        {15 * 60 + 1, {15 * 60, 2}},      // a second past it needs the next
        {75 * 60, {15 * 60, 5}},          // five marks at most
        {75 * 60 + 1, {30 * 60, 3}},      //
        {5 * kHour, {kHour, 5}},          //
        {5 * kHour + 1, {2 * kHour, 3}},  //
        {11 * kHour, {3 * kHour, 4}},     //
        {24 * kHour, {6 * kHour, 4}},     // a whole day
        {25 * kHour, {6 * kHour, 5}},     // a day of 25 hours, when the clock went back
        {200 * kHour, {24 * kHour, 9}},   // past the largest step: as many of it as it takes
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.maximum);
        EXPECT_EQ(ScaleAxis(item.maximum, TimeAxisSteps(), 5), item.axis);
    }
    // Steps of another unit (money in kopecks, say) work the same way.
    EXPECT_EQ(ScaleAxis(730, {100, 200, 500, 1000}, 4), (ChartAxis{200, 4}));
    EXPECT_EQ(ScaleAxis(730, {100, 200, 500, 1000}, 0), (ChartAxis{1000, 1}));
}

TEST(ChartScale, AxisMarksAndBarHeights) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } marks[] = {{0, "0"},       {15 * 60, "0:15"},   {30 * 60, "0:30"},
                 {kHour, "1 ч"}, {90 * 60, "1:30 ч"}, {24 * kHour, "24 ч"}};
    for (const auto& mark : marks)
        EXPECT_EQ(TimeAxisText(mark.seconds), mark.text) << mark.seconds;

    const struct {
        std::int64_t value, top;
        int height, pixels;
    } bars[] = {
        {0, kHour, 100, 0},
        {-1, kHour, 100, 0},
        {kHour, kHour, 100, 100},
        {2 * kHour, kHour, 100, 100},
        {kHour / 2, kHour, 100, 50},
        {1, kHour, 100, 1},
        {1, 0, 100, 0},
        {1799, 3600, 3, 1},
        {1800, 3600, 3, 2},
        {kHour - 1, kHour, 100, 100},
        {86'399, 86'400, 150, 150},
        {5, 10, 0, 0},
    };
    for (const auto& bar : bars) {
        SCOPED_TRACE(std::to_string(bar.value) + " of " + std::to_string(bar.top));
        EXPECT_EQ(BarHeight(bar.value, bar.top, bar.height), bar.pixels);
    }
}

TEST(ChartScale, TheMoneyAxisInRoundSumsOfTheCurrency) {
    const struct {
        Kopecks maximum;
        ChartAxis axis;
    } scales[] = {
        {0, {1, 1}},                   // no cost: one mark of a kopeck
        {3, {1, 3}},                   //
        {7, {2, 4}},                   //
        {250, {50, 5}},                // 2,50: marks of 0,50
        {1250, {500, 3}},              // 12,50: marks of 5
        {99'999, {20'000, 5}},         // 999,99: marks of 200
        {12'345'678, {5'000'000, 3}},  // 123 456,78: marks of 50 000
    };
    for (const auto& scale : scales) {
        SCOPED_TRACE(scale.maximum);
        EXPECT_EQ(ScaleAxis(scale.maximum, MoneyAxisSteps(), 5), scale.axis);
    }
    // A century of the dearest minutes still gets round marks; a sum where every count stops
    // (a damaged journal) gets one mark at itself rather than one that wraps.
    EXPECT_EQ(ScaleAxis(kMoneyLimit / 20, MoneyAxisSteps(), 5),
              (ChartAxis{100'000'000'000'000'000, 5}));
    EXPECT_EQ(ScaleAxis(kMoneyLimit, MoneyAxisSteps(), 5), (ChartAxis{kMoneyLimit, 1}));
    EXPECT_EQ(BarHeight(kMoneyLimit / 2, kMoneyLimit, 150), 75);
    EXPECT_EQ(BarHeight(kMoneyLimit - 1, kMoneyLimit, 150), 150);

    const MoneyFormat russian;
    const MoneyFormat english{".", ","};
    const struct {
        Kopecks amount;
        const MoneyFormat& format;
        const char* text;
    } marks[] = {
        {0, russian, "0"},
        {1, russian, "0,01 руб."},
        {50, russian, "0,50 руб."},
        {500, russian, "5 руб."},
        {150, english, "1.50 руб."},
        {100'000, russian, "1\u00A0000 руб."},
        {100'000, english, "1,000 руб."},
    };
    for (const auto& mark : marks)
        EXPECT_EQ(MoneyAxisText(mark.amount, "руб.", mark.format), mark.text) << mark.amount;
}

TEST(StatsText, DatesWeekdaysAndMonths) {
    EXPECT_EQ(DateText({2026, 12, 17}), "17.12.2026");
    EXPECT_EQ(DateText({2027, 1, 5}), "05.01.2027");
    EXPECT_EQ(WeekdayText({2026, 12, 14}), "Пн");
    EXPECT_EQ(WeekdayText({2026, 12, 20}), "Вс");
    EXPECT_EQ(MonthText(2026, 1), "Январь 2026");
    EXPECT_EQ(MonthText(2026, 12), "Декабрь 2026");
    // The moment in its own local time: 23:30 in Moscow is the 17th there, the 17th 20:30 in UTC.
    EXPECT_EQ(MomentText(At({2026, 12, 17}, 23, 30, 59)), "17.12.2026 23:30");
    EXPECT_EQ(MomentText(At({2026, 12, 18}, 0, 5, 0, -300)), "18.12.2026 00:05");
}

TEST(StatsText, TheCardsOutlook) {
    CardPace pace;
    pace.left = 3600;
    pace.days = 7;
    pace.usedInDays = 7 * 1800;
    pace.perDay = 1800;
    pace.runsOut = LocalDate{2026, 12, 21};
    EXPECT_EQ(PaceText(pace), "Хватит примерно до 21.12.2026");
    EXPECT_EQ(PerDayText(pace), "0:30:00 в день (за 7 дн.)");
    pace.perDay = 100'000.4;  // more than a day a day can only be a journal's doing: say it whole
    EXPECT_EQ(PerDayText(pace), "1 дн. 03:46:40 в день (за 7 дн.)");

    CardPace unused;
    unused.left = 3600;
    unused.days = 3;
    EXPECT_EQ(PaceText(unused), "За последние дни карточка не использовалась: срок не рассчитать");
    CardPace usedUp = pace;
    usedUp.left = 0;
    usedUp.runsOut.reset();
    EXPECT_EQ(PaceText(usedUp), "Время на карточке закончилось");
}

TEST(StatsText, TheChartsSummary) {
    const std::vector<DayUsage> days = {
        {{2026, 12, 15}, {600, 0}}, {{2026, 12, 16}, {0, 7200}}, {{2026, 12, 17}, {30, 0}}};
    EXPECT_EQ(ChartSummary(days, {2026, 12, 17}),
              "Время в Интернете по дням с 15.12.2026 по 17.12.2026: всего 2:10:30, больше всего "
              "16.12.2026 — 2:00:00, сегодня 0:00:30.");
    const std::vector<DayUsage> idle = {{{2026, 12, 16}, {}}, {{2026, 12, 17}, {}}};
    EXPECT_EQ(ChartSummary(idle, {2026, 12, 17}),
              "Время в Интернете по дням с 16.12.2026 по 17.12.2026: всего 0:00:00, сегодня "
              "0:00:00.");
    EXPECT_EQ(ChartSummary({}, {2026, 12, 17}), "Нет данных.");

    const std::vector<DayCost> costs = {
        {{2026, 12, 15}, 1250}, {{2026, 12, 16}, 0}, {{2026, 12, 17}, 30}};
    EXPECT_EQ(CostChartSummary(costs, {2026, 12, 17}, "руб.", {}),
              "Стоимость Интернета по дням с 15.12.2026 по 17.12.2026: всего 12,80 руб., больше "
              "всего 15.12.2026 — 12,50 руб., сегодня 0,30 руб.");
    EXPECT_EQ(CostChartSummary({}, {2026, 12, 17}, "руб.", {}), "Нет данных.");
}

}  // namespace
