// The one-second step of the counters and the card's rule.
#pragma once

#include "platform/Types.h"

// The counter after one online second; the sum is rounded to a double as it is made.
TDateTime AddSecond(TDateTime value);
// A card is used up once its used time has reached its total.
bool CardUsedUp(TDateTime total, TDateTime used);
// The used time after one online second: it grows only while the card is not used up.
TDateTime CardStep(TDateTime total, TDateTime used);
