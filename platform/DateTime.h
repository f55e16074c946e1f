// The part of a TDateTime within its day, in whole milliseconds.
#pragma once

#include <cstdint>

#include "platform/Types.h"

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// value × 86,400,000 as the exact product rounded once to the nearest whole number (ties to
// even), then reduced modulo one day. Negative values give the result of their absolute
// value; values that are not finite give 0.
std::int64_t MillisecondsOfDay(TDateTime value);
