// Moments written as a local date and time under an offset, as the journal's tests use them.
#pragma once

#include "core/Calendar.h"

// The moment of a local date and time under the offset (Moscow's unless told).
inline LocalMoment At(const LocalDate& date, int h, int m, int s, int offsetMinutes = 180) {
    return {LocalMidnightUtc(date, offsetMinutes) + h * 3600 + m * 60 + s, offsetMinutes};
}
