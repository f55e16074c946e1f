// Where the card warnings' settings are kept in the program key, and their defaults.
#pragma once

#include <string>

#include "core/TimeText.h"

// REG_DWORD: 1 warns when little time is left on the card, 0 does not. Missing: on.
inline const std::string kCardWarnValue = "CardWarn";
// REG_BINARY, an 8-byte TDateTime like the counters: warn when this much time is left.
// Missing: 10 minutes.
inline const std::string kCardWarnTimeValue = "CardWarnTime";

inline constexpr bool kDefaultCardWarn = true;
inline constexpr TDateTime kDefaultCardWarnTime = 600 * OneSecond;
