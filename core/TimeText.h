// The unit of the counters and how a time value becomes text.
#pragma once

#include <string>

#include "platform/Types.h"

// One second: the double nearest to 1/86400 of a day.
inline constexpr TDateTime OneSecond = 1.0 / 86400.0;
inline constexpr TDateTime ZeroTime = 0.0;

// The time within the day of `value` in the given format; a negative value is written as "-"
// followed by the text of its absolute value.
std::string TimeText(TDateTime value, const TimeFormat& format);
// The same in the user's current format.
std::string TimeText(TDateTime value);

// The card's three lines for the tooltip; each break is a line feed followed by a carriage
// return.
std::string CardText(const std::string& total, const std::string& used, const std::string& left);
