// What a connection costs under a tariff, to the kopeck, and on which local days.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Calendar.h"
#include "core/Money.h"
#include "core/Tariff.h"

// A connection as the journal keeps it.
struct SessionTime {
    std::int64_t startUtc = 0;  // seconds from 1 January 1970, 00:00 UTC
    int offsetMinutes = 0;      // the local clock's offset from UTC at the start
    std::int64_t seconds = 0;   // the seconds counted
};

struct DayCost {
    LocalDate date;
    Kopecks cost = 0;
    bool operator==(const DayCost&) const = default;
};

struct SessionBill {
    std::int64_t billedSeconds = 0;
    Kopecks cost = 0;
    // The cost over the local days its billed seconds fall on, which add up to it exactly;
    // the fee and what the minimum adds belong to the day the connection began.
    std::vector<DayCost> days;
};

// What only a damaged journal holds: a connection longer than a century, a start beyond
// the years 1970 ± 3000, an offset of more than a day.
inline constexpr std::int64_t kLongestSession = 36'525 * kSecondsPerDay;
inline constexpr std::int64_t kFarthestStart = 3000 * 366 * kSecondsPerDay;
inline constexpr int kWidestOffsetMinutes = kMinutesPerDay;

// Whether a connection is one that a sound journal can hold.
bool PlausibleSession(const SessionTime& session);

// The bill of one connection. The step gives the billed seconds; billed second i costs the
// price per minute ÷ 60 of the local moment start + i (with the offset of the start), so a
// connection across midnight or a zone's edge is priced by zone second by second. The exact
// sum of these sixtieths is rounded to the kopeck once, a half kopeck up; then the minimum
// lifts the time's cost to itself, and the fee is added. A connection of no seconds costs
// nothing. None for a connection that only a damaged journal holds (see above).
std::optional<SessionBill> BillSession(const Tariff& tariff, const SessionTime& session);
