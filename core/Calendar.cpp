// Calendar arithmetic over the standard library's civil calendar; no time zone data is needed,
// since every moment carries its own offset.
#include "core/Calendar.h"

#include <algorithm>
#include <chrono>

namespace {

std::int64_t LocalSeconds(const LocalMoment& moment) {
    return moment.utc + std::int64_t{moment.offsetMinutes} * 60;
}

}  // namespace

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    return quotient * b > a ? quotient - 1 : quotient;
}

std::int64_t DayNumber(const LocalDate& date) {
    using namespace std::chrono;
    const year_month_day civil{year{date.year}, month{static_cast<unsigned>(date.month)},
                               day{static_cast<unsigned>(date.day)}};
    return sys_days{civil}.time_since_epoch().count();
}

LocalDate DateOfDayNumber(std::int64_t days) {
    using namespace std::chrono;
    const year_month_day civil{sys_days{std::chrono::days{days}}};
    return {int(civil.year()), static_cast<int>(unsigned(civil.month())),
            static_cast<int>(unsigned(civil.day()))};
}

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{
        std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(unsigned(last.day()));
}

bool IsValidDate(const LocalDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

LocalDate AddDays(const LocalDate& date, std::int64_t days) {
    return DateOfDayNumber(DayNumber(date) + days);
}

int Weekday(const LocalDate& date) {
    return WeekdayOfDayNumber(DayNumber(date));
}

int WeekdayOfDayNumber(std::int64_t days) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>((days % 7 + 7 + 3) % 7);
}

LocalDate MondayOf(const LocalDate& date) {
    return AddDays(date, -Weekday(date));
}

LocalDate AddMonths(const LocalDate& date, int months) {
    const std::int64_t index = std::int64_t{date.year} * 12 + (date.month - 1) + months;
    const auto year = static_cast<int>(FloorDiv(index, 12));
    const int month = static_cast<int>(index - std::int64_t{year} * 12) + 1;
    return {year, month, std::min(date.day, DaysInMonth(year, month))};
}

LocalDate LocalDateOf(const LocalMoment& moment) {
    return DateOfDayNumber(FloorDiv(LocalSeconds(moment), kSecondsPerDay));
}

int SecondsOfLocalDay(const LocalMoment& moment) {
    const std::int64_t local = LocalSeconds(moment);
    return static_cast<int>(local - FloorDiv(local, kSecondsPerDay) * kSecondsPerDay);
}

std::int64_t LocalMidnightUtc(const LocalDate& date, int offsetMinutes) {
    return DayNumber(date) * kSecondsPerDay - std::int64_t{offsetMinutes} * 60;
}

LocalMoment Later(const LocalMoment& moment, std::int64_t seconds) {
    return {moment.utc + seconds, moment.offsetMinutes};
}

bool FollowsZone(const LocalMoment& moment, const ZoneOffsets& zone) {
    return zone && zone(moment.utc) == moment.offsetMinutes;
}

LocalMoment LaterOnClock(const LocalMoment& from, std::int64_t seconds, const ZoneOffsets& zone) {
    if (!FollowsZone(from, zone))
        return Later(from, seconds);
    const std::int64_t utc = from.utc + seconds;
    return {utc, zone(utc)};
}

std::int64_t NextOffsetChange(const ZoneOffsets& zone, std::int64_t from, std::int64_t to,
                              int offset) {
    if (to - from <= 1 || zone(to - 1) == offset)
        return to;
    // zone(low) is the offset at `from`, zone(high) is not.
    std::int64_t low = from;
    std::int64_t high = to - 1;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (zone(middle) == offset ? low : high) = middle;
    }
    return high;
}
