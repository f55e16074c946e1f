// The time fields of another process: the time they show, and a time typed in as the user does.
#pragma once

#include <windows.h>

#include <string_view>

namespace e2e {

// A time of day in whole seconds, the unit that the fields edit.
constexpr int DaySeconds(int hours, int minutes, int seconds) {
    return hours * 3600 + minutes * 60 + seconds;
}
// What a field gives back for a time of day: that many whole seconds as a fraction of one day.
inline double DayFraction(int daySeconds) {
    return daySeconds / 86400.0;
}

// The time field on the same row as the label `caption`, in the panel whose heading is `heading`.
HWND TimeFieldBeside(HWND dialog, std::string_view heading, std::string_view caption);

// The time of day that the field shows, in seconds; throws when it shows none.
int ShownDaySeconds(HWND field);

// Types the hours, minutes and seconds into the field with the mouse and the keyboard, as a user
// does, and waits until the field shows the new time.
void TypeTime(HWND field, int daySeconds);

}  // namespace e2e
