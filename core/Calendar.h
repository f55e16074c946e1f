// Local calendar dates of the clock's moments: days, weeks that start on Monday, and months.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>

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

// The local clock's offset from UTC, in minutes, at a UTC second, by the rules of the time zone
// the platform keeps (daylight saving included). Empty where no zone is known.
using ZoneOffsets = std::function<int(std::int64_t utc)>;

// The moment a number of seconds after `from` as the local clock showed it. The zone tells the
// offset then when it gives `from` its own offset; a moment that the zone does not explain (an
// empty zone, or a journal kept under another zone than today's) keeps `from`'s offset.
LocalMoment LaterOnClock(const LocalMoment& from, std::int64_t seconds, const ZoneOffsets& zone);
// Whether the zone explains the moment's offset, so that the seconds after it follow the zone.
bool FollowsZone(const LocalMoment& moment, const ZoneOffsets& zone);
// The first UTC second in (from, to) whose offset under the zone differs from `offset`, the
// zone's offset at `from`, or `to` when none does. A change and its reversal both inside the span
// go unseen: spans asked about are a day or so long, and zones change their offset months apart.
std::int64_t NextOffsetChange(const ZoneOffsets& zone, std::int64_t from, std::int64_t to,
                              int offset);
