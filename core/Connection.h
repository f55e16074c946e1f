// When the computer counts as online for the counters.
#pragma once

#include "platform/Types.h"

// A modem or a proxy connection counts; a local network alone does not.
bool CountsAsOnline(const ConnectionState& state);
