// The card warning's threshold as stored, read so that a bad value costs only itself.
#pragma once

#include "platform/Registry.h"
#include "platform/Types.h"

struct CardWarnTimeReading {
    TDateTime threshold = 0;
    // The stored value was there but no threshold (of the wrong type or size, negative, not a
    // number of whole seconds, or unreadable): the default stands in for it.
    bool unreadable = false;
};

// The threshold stored in the open program key; the default when it is missing or unreadable.
// Reads only, and never raises.
CardWarnTimeReading ReadCardWarnTime(TRegistry& registry);
