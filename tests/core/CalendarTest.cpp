// Local dates of moments under their offsets, month lengths and weeks from Monday.
#include <gtest/gtest.h>

#include "core/Calendar.h"

namespace {

TEST(Calendar, MomentsFallOnTheLocalDateOfTheirOffset) {
    struct Case {
        LocalMoment moment;
        LocalDate date;
        int secondsOfDay;
    };
    const Case cases[] = {
        {{0, 0}, {1970, 1, 1}, 0},
        {{-1, 0}, {1969, 12, 31}, 86'399},
        {{1'768'521'599, 0}, {2026, 1, 15}, 86'399},     // 23:59:59 UTC
        {{1'768'521'599, 180}, {2026, 1, 16}, 10'799},   // 02:59:59 in Moscow
        {{1'768'467'600, -600}, {2026, 1, 14}, 82'800},  // 09:00 UTC is 23:00 the day before
        {{1'768'480'200, 330}, {2026, 1, 15}, 64'800},   // 12:30 UTC is 18:00 in India
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.utc);
        EXPECT_EQ(LocalDateOf(c.moment), c.date);
        EXPECT_EQ(SecondsOfLocalDay(c.moment), c.secondsOfDay);
        EXPECT_EQ(LocalMidnightUtc(c.date, c.moment.offsetMinutes) + c.secondsOfDay, c.moment.utc);
    }
}

TEST(Calendar, MonthLengthsLeapYearsAndDayNumbers) {
    EXPECT_EQ(DaysInMonth(2026, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DaysInMonth(2026, 12), 31);
    EXPECT_FALSE(IsValidDate({2026, 2, 29}));
    EXPECT_FALSE(IsValidDate({2026, 13, 1}));
    EXPECT_FALSE(IsValidDate({2026, 1, 0}));
    EXPECT_TRUE(IsValidDate({2024, 2, 29}));
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2026, 1, 15}), 20'468);
    for (const LocalDate date : {LocalDate{1969, 12, 31}, LocalDate{2024, 2, 29},
                                 LocalDate{2026, 12, 31}, LocalDate{2100, 3, 1}})
        EXPECT_EQ(DateOfDayNumber(DayNumber(date)), date);
    EXPECT_EQ(AddDays({2026, 12, 31}, 1), (LocalDate{2027, 1, 1}));
    EXPECT_EQ(AddDays({2024, 3, 1}, -1), (LocalDate{2024, 2, 29}));
}

TEST(Calendar, WeeksStartOnMonday) {
    // 2026-01-12 was a Monday.
    for (int i = 0; i < 7; ++i) {
        const LocalDate date = AddDays({2026, 1, 12}, i);
        EXPECT_EQ(Weekday(date), i);
        EXPECT_EQ(MondayOf(date), (LocalDate{2026, 1, 12}));
    }
    EXPECT_EQ(MondayOf({2026, 1, 1}), (LocalDate{2025, 12, 29}));  // across the year
    EXPECT_EQ(Weekday({1969, 12, 28}), 6);                         // a Sunday before 1970
}

}  // namespace
