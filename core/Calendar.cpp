// The civil calendar over a count of days (the well-known era arithmetic, 400-year cycles).
#include "core/Calendar.h"

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

LocalDate DateOfDay(std::int64_t day) {
    const std::int64_t z = day + 719'468;  // days from 1 March of year 0
    const std::int64_t era = FloorDiv(z, 146'097);
    const std::int64_t dayOfEra = z - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 for March
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, dayOfMonth};
}

std::int64_t DayOfDate(const LocalDate& date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

int WeekdayOfDay(std::int64_t day) {
    // 1 January 1970 was a Thursday.
    return static_cast<int>(day + 3 - FloorDiv(day + 3, 7) * 7);
}

int DaysInMonth(int year, int month) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

LocalDate AddMonths(const LocalDate& date, int months) {
    const std::int64_t index = std::int64_t{date.year} * 12 + (date.month - 1) + months;
    const auto year = static_cast<int>(FloorDiv(index, 12));
    const int month = static_cast<int>(index - std::int64_t{year} * 12) + 1;
    const int day = date.day < DaysInMonth(year, month) ? date.day : DaysInMonth(year, month);
    return {year, month, day};
}
