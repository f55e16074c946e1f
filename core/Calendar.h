// Local calendar dates of the clock's moments: days, weeks that start on Monday, and months.
#pragma once

#include <compare>
#include <cstdint>

#include "platform/Types.h"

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

// Days since 1970-01-01 (negative before it), in the Gregorian calendar, and back.
std::int64_t DayNumber(const LocalDate& date);
LocalDate DateOfDayNumber(std::int64_t days);
int DaysInMonth(int year, int month);
bool IsValidDate(const LocalDate& date);
LocalDate AddDays(const LocalDate& date, std::int64_t days);
// The day of the week: 0 for Monday to 6 for Sunday.
int Weekday(const LocalDate& date);
int WeekdayOfDayNumber(std::int64_t days);
LocalDate MondayOf(const LocalDate& date);
// The same day `months` months later (earlier when negative), moved back to the month's last
// day where the month is shorter: 31 March minus one month is 28 or 29 February.
LocalDate AddMonths(const LocalDate& date, int months);

// The local date and time of day (seconds after midnight) at a moment.
LocalDate LocalDateOf(const LocalMoment& moment);
int SecondsOfLocalDay(const LocalMoment& moment);
// The UTC second at which the local date begins under that offset.
std::int64_t LocalMidnightUtc(const LocalDate& date, int offsetMinutes);
// The moment a number of seconds later, under the same offset.
LocalMoment Later(const LocalMoment& moment, std::int64_t seconds);
