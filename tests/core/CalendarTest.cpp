// Local calendar days from counts of seconds: dates, weekdays and months back.
#include <gtest/gtest.h>

#include "core/Calendar.h"

namespace {

TEST(Calendar, DaysAreDatesOfTheGregorianCalendar) {
    struct Case {
        std::int64_t day;
        LocalDate date;
        int weekday;  // 0 Monday
    };
    const Case cases[] = {
        {0, {1970, 1, 1}, 3},     {-1, {1969, 12, 31}, 2},  {11016, {2000, 2, 29}, 1},
        {20514, {2026, 3, 2}, 0}, {20519, {2026, 3, 7}, 5}, {-25567, {1900, 1, 1}, 0},
        {47541, {2100, 3, 1}, 0}, {-719468, {0, 3, 1}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateOfDay(c.day), c.date) << c.day;
        EXPECT_EQ(DayOfDate(c.date), c.day) << c.day;
        EXPECT_EQ(WeekdayOfDay(c.day), c.weekday) << c.day;
    }
    // Day by day from 1900 to 2100 each date follows the one before.
    LocalDate previous = DateOfDay(-25568);
    for (std::int64_t day = -25567; day <= 47541; ++day) {
        const LocalDate date = DateOfDay(day);
        const bool nextDay = date.year == previous.year && date.month == previous.month &&
                             date.day == previous.day + 1;
        const bool nextMonth =
            date.day == 1 && previous.day == DaysInMonth(previous.year, previous.month) &&
            (date.month == previous.month + 1 ||
             (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << day;
        ASSERT_EQ(DayOfDate(date), day);
        previous = date;
    }
}

TEST(Calendar, MonthsAwayKeepTheDayOrTheMonthsLast) {
    struct Case {
        LocalDate from;
        int months;
        LocalDate to;
    };
    const Case cases[] = {
        {{2026, 3, 17}, -1, {2026, 2, 17}},  {{2026, 3, 17}, -3, {2025, 12, 17}},
        {{2026, 3, 17}, -12, {2025, 3, 17}}, {{2026, 3, 31}, -1, {2026, 2, 28}},
        {{2024, 3, 31}, -1, {2024, 2, 29}},  {{2026, 1, 31}, 1, {2026, 2, 28}},
        {{2026, 12, 15}, 1, {2027, 1, 15}},  {{2026, 5, 31}, -2, {2026, 3, 31}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddMonths(c.from, c.months), c.to) << c.months;
}

}  // namespace
