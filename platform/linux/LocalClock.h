// The system clock in UTC and the local time zone's offset from it as they stand now.
#pragma once

#include "platform/Types.h"

LocalMoment ClockNow();
