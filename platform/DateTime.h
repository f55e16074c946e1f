// A TDateTime in whole milliseconds: within its day, or as a length of time.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Types.h"

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// value × 86,400,000 as the exact product rounded once to the nearest whole number (ties to
// even), then reduced modulo one day. Negative values give the result of their absolute
// value; values that are not finite give 0.
std::int64_t MillisecondsOfDay(TDateTime value);
// value × 86,400,000 rounded as above, whole days included, with the sign of `value`; nothing
// for a value that is not finite or whose milliseconds do not fit in 63 bits.
std::optional<std::int64_t> WholeMilliseconds(TDateTime value);
