// The system clock in UTC and the local time zone's offset from it as they stand now.
#pragma once

#include "platform/Types.h"

LocalMoment ClockNow();
// The local time zone's offset from UTC at a UTC second, as ClockNow last read the zone.
int ClockOffsetAt(std::int64_t utc);
