// Moments written as a local date and time under an offset, as the journal's tests use them.
#pragma once

#include "core/Calendar.h"

// The moment of a local date and time under the offset (Moscow's unless told).
inline LocalMoment At(const LocalDate& date, int h, int m, int s, int offsetMinutes = 180) {
    return {LocalMidnightUtc(date, offsetMinutes) + h * 3600 + m * 60 + s, offsetMinutes};
}

// Berlin's clock in 2026: UTC+1, and UTC+2 from 29 March to 25 October, changing at 01:00 UTC.
inline int Berlin2026(std::int64_t utc) {
    const std::int64_t summer = LocalMidnightUtc({2026, 3, 29}, 0) + 3600;
    const std::int64_t winter = LocalMidnightUtc({2026, 10, 25}, 0) + 3600;
    return utc >= summer && utc < winter ? 120 : 60;
}
