// Calendar dates as the date field shows them and TDateTime counts them: whole days since
// 30 December 1899 (day 0), in the Gregorian calendar extended backwards.
#pragma once

struct TCalendarDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    bool operator==(const TCalendarDate&) const = default;
};

bool IsValidDate(const TCalendarDate& date);
// The day number of a valid date.
int DayNumberOf(const TCalendarDate& date);
TCalendarDate CalendarDateOf(int dayNumber);
// The day number of today by the local clock.
int TodayDayNumber();
