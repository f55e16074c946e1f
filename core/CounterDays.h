// A counter as the settings dialog edits it: its whole days beside its time of day.
#pragma once

#include <string_view>

#include "core/Parsed.h"
#include "platform/Types.h"

// The most days a days field takes: more than a lifetime of counting.
inline constexpr int kMostCounterDays = 99999;

// The whole days of a counter, counted as its texts count them (so that the days and the time
// of day shown beside them make the counter's text); 0 for a value that is negative, not a
// number or beyond kMostCounterDays.
int CounterDays(TDateTime value);

// The days field's text: a whole number from 0 to kMostCounterDays, blanks around it allowed;
// the error is to follow the field's name.
Parsed<int> ParseCounterDays(std::string_view text);

// The counter of `days` whole days and `secondsOfDay` more.
TDateTime CounterOf(int days, int secondsOfDay);
