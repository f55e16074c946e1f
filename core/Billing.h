// What a connection costs under a tariff, to the kopeck, and on which local days.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Calendar.h"
#include "core/Money.h"
#include "core/Tariff.h"

// A stretch of a connection's counted seconds from one mark of the journal to the next.
struct SessionPart {
    LocalMoment start;  // its first counted second
    LocalDate day;      // the day the journal counts its seconds for: that of its mark
    std::int64_t seconds = 0;
    bool operator==(const SessionPart&) const = default;
};

// A connection as the journal keeps it.
struct SessionTime {
    std::int64_t startUtc = 0;  // seconds from 1 January 1970, 00:00 UTC
    int offsetMinutes = 0;      // the local clock's offset from UTC at the start
    std::int64_t seconds = 0;   // the seconds counted
    // Its seconds as the journal's marks split them, adding up to `seconds`. Empty for a
    // connection known only by its start and length: it is split at the local midnights of the
    // start's offset, where the journal would have marked new days.
    std::vector<SessionPart> parts = {};
};

struct DayCost {
    LocalDate date;
    Kopecks cost = 0;
    bool operator==(const DayCost&) const = default;
};

struct SessionBill {
    std::int64_t billedSeconds = 0;
    Kopecks cost = 0;
    // The cost over days, in date order, adding up to it exactly. A counted second's cost goes to
    // the day the journal counts the second for, so that a day with cost always has time too:
    // the billed seconds past the last counted one (the unused rest of a started unit) go to the
    // day of the second that started that unit, the fee and what the minimum adds to the day of
    // the first counted second.
    std::vector<DayCost> days;
};

// What only a damaged journal holds: a connection longer than a century, a start beyond
// the years 1970 ± 3000, an offset of more than a day. Within these bounds no bill comes near
// the money's limit.
inline constexpr std::int64_t kLongestSession = 36'525 * kSecondsPerDay;
inline constexpr std::int64_t kFarthestStart = 3000 * 366 * kSecondsPerDay;
inline constexpr int kWidestOffsetMinutes = kMinutesPerDay;

// Whether a connection is one that a sound journal can hold.
bool PlausibleSession(const SessionTime& session);

// The bill of one connection. The step gives the billed seconds; each costs the price per
// minute ÷ 60 of the local clock's moment at that second: its part's start moved on, under the
// zone's offset at that second (LaterOnClock), so a connection across midnight, a zone's edge or
// a change to or from daylight saving is priced by zone second by second. The billed seconds
// past the last counted one follow on from it. The exact sum of these sixtieths is rounded to
// the kopeck once, a half kopeck up; then the minimum lifts the time's cost to itself, and the
// fee is added. A connection of no seconds costs nothing. None for a connection that only a
// damaged journal holds (see above).
std::optional<SessionBill> BillSession(const Tariff& tariff, const SessionTime& session,
                                       const ZoneOffsets& zone = {});
