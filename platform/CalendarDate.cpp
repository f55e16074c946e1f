// Day numbers and calendar dates, by the Gregorian calendar's 400-year cycle.
#include "platform/CalendarDate.h"

#include <ctime>

namespace {

// Day 0 of the count is this many days before 1 January 1970.
constexpr int kDaysBefore1970 = 25'569;

// Days from 1 January 1970, in eras of 400 years (146,097 days) whose years start in March,
// so that a leap day is the last day of its year.
long long DaysFrom1970(long long year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

bool IsValidDate(const TCalendarDate& date) {
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    const int days = kDaysInMonth[date.month - 1] + (date.month == 2 && IsLeapYear(date.year));
    return date.day <= days;
}

int DayNumberOf(const TCalendarDate& date) {
    return static_cast<int>(DaysFrom1970(date.year, date.month, date.day) + kDaysBefore1970);
}

TCalendarDate CalendarDateOf(int dayNumber) {
    const long long days = static_cast<long long>(dayNumber) - kDaysBefore1970 + 719'468;
    const long long era = (days >= 0 ? days : days - 146'096) / 146'097;
    const long long dayOfEra = days - era * 146'097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    TCalendarDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int TodayDayNumber() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr)
        return 0;
    return DayNumberOf({local->tm_year + 1900, local->tm_mon + 1, local->tm_mday});
}
