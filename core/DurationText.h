// A length of time with its whole days, for totals that may pass a day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Types.h"

// The whole seconds of `value` (days), counted as the time texts count them: the milliseconds
// rounded, then the part of a second dropped; a negative value counts as the negative of its
// absolute value. Nothing for a value that has no whole milliseconds (not finite, or beyond
// millions of years).
std::optional<std::int64_t> WholeSeconds(TDateTime value);

// `seconds` as "H:MM:SS" below a day ("0:09:59", "23:59:59") and as "N дн. HH:MM:SS" from one
// day on ("1 дн. 00:00:00", "3 дн. 04:05:06"), whatever the user's time format: a length of time
// is no time of day, and scripts read it. A negative length is "-" followed by the text of its
// absolute value.
std::string DurationText(std::int64_t seconds);
