// The system clock in UTC and the time zone's offset from it as they stand now.
#pragma once

#include "platform/Types.h"

LocalMoment ClockNow();
// The time zone's offset from UTC at a UTC second, by the zone's rules for that year.
int ClockOffsetAt(std::int64_t utc);
