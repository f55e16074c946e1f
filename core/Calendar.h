// Local calendar dates of the clock's moments: days, weeks that start on Monday, and months.
#pragma once

#include <compare>
#include <cstdint>

#include "platform/Types.h"

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    auto operator<=>(const LocalDate&) const = default;
};

// Days since 1970-01-01 (negative before it), in the Gregorian calendar, and back.
std::int64_t DayNumber(const LocalDate& date);
LocalDate DateOfDayNumber(std::int64_t days);
int DaysInMonth(int year, int month);
bool IsValidDate(const LocalDate& date);
LocalDate AddDays(const LocalDate& date, std::int64_t days);
// The day of the week: 0 for Monday to 6 for Sunday.
int Weekday(const LocalDate& date);
LocalDate MondayOf(const LocalDate& date);

// The local date and time of day (seconds after midnight) at a moment.
LocalDate LocalDateOf(const LocalMoment& moment);
int SecondsOfLocalDay(const LocalMoment& moment);
// The UTC second at which the local date begins under that offset.
std::int64_t LocalMidnightUtc(const LocalDate& date, int offsetMinutes);
// The moment a number of seconds later, under the same offset.
LocalMoment Later(const LocalMoment& moment, std::int64_t seconds);
