// Local dates of moments under their offsets, day numbers, month lengths, weeks from Monday and
// months away.
#include <gtest/gtest.h>

#include "core/Calendar.h"
#include "tests/core/Moments.h"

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
        EXPECT_EQ(DateOfDayNumber(c.day), c.date) << c.day;
        EXPECT_EQ(DayNumber(c.date), c.day) << c.day;
        EXPECT_EQ(WeekdayOfDayNumber(c.day), c.weekday) << c.day;
    }
    // Day by day from 1900 to 2100 each date follows the one before.
    LocalDate previous = DateOfDayNumber(-25568);
    for (std::int64_t day = -25567; day <= 47541; ++day) {
        const LocalDate date = DateOfDayNumber(day);
        const bool nextDay = date.year == previous.year && date.month == previous.month &&
                             date.day == previous.day + 1;
        const bool nextMonth =
            date.day == 1 && previous.day == DaysInMonth(previous.year, previous.month) &&
            (date.month == previous.month + 1 ||
             (date.month == 1 && previous.month == 12 && date.year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << day;
        ASSERT_EQ(DayNumber(date), day);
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

// The clock after a mark follows the zone across its changes, found to the second, unless the
// zone does not explain the mark's own offset.
TEST(Calendar, TheClockAfterAMarkFollowsTheZoneThatExplainsIt) {
    const std::int64_t summer = LocalMidnightUtc({2026, 3, 29}, 0) + 3600;
    const std::int64_t winter = LocalMidnightUtc({2026, 10, 25}, 0) + 3600;
    const ZoneOffsets berlin = Berlin2026;
    EXPECT_EQ(NextOffsetChange(berlin, summer - kSecondsPerDay, summer + kSecondsPerDay, 60),
              summer);
    EXPECT_EQ(NextOffsetChange(berlin, summer - 7, summer + 1, 60), summer);
    EXPECT_EQ(NextOffsetChange(berlin, winter - 1, winter + 5, 120), winter);
    EXPECT_EQ(NextOffsetChange(berlin, summer, winter, 120), winter);
    EXPECT_EQ(NextOffsetChange(berlin, summer - 10, summer, 60), summer);

    const LocalMoment night = At({2026, 3, 29}, 1, 30, 0, 60);
    EXPECT_EQ(LaterOnClock(night, 3600, berlin), At({2026, 3, 29}, 3, 30, 0, 120));
    EXPECT_EQ(LaterOnClock(night, 1800, berlin), At({2026, 3, 29}, 3, 0, 0, 120));
    EXPECT_EQ(LaterOnClock(night, 1799, berlin), At({2026, 3, 29}, 1, 59, 59, 60));
    // No zone, or one that does not give the mark its offset: the mark's offset goes on.
    EXPECT_EQ(LaterOnClock(night, 3600, {}), At({2026, 3, 29}, 2, 30, 0, 60));
    const LocalMoment moscow = At({2026, 3, 29}, 1, 30, 0, 180);
    EXPECT_EQ(LaterOnClock(moscow, 3600, berlin), At({2026, 3, 29}, 2, 30, 0, 180));
}

}  // namespace
