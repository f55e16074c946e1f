// Local calendar days, months and weekdays from counts of seconds, with integers only.
#pragma once

#include <compare>
#include <cstdint>

inline constexpr std::int64_t kSecondsPerDay = 86'400;

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    auto operator<=>(const LocalDate&) const = default;
};

struct YearMonth {
    int year = 1970;
    int month = 1;
    auto operator<=>(const YearMonth&) const = default;
};

// a ÷ b rounded down (b > 0), also for negative a.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// Days counted from 1 January 1970 in the proleptic Gregorian calendar, both ways.
LocalDate DateOfDay(std::int64_t day);
std::int64_t DayOfDate(const LocalDate& date);
// 0 for Monday to 6 for Sunday.
int WeekdayOfDay(std::int64_t day);
int DaysInMonth(int year, int month);
// The same day `months` months later (earlier when negative), moved back to the month's last
// day where the month is shorter: 31 March minus one month is 28 or 29 February.
LocalDate AddMonths(const LocalDate& date, int months);
