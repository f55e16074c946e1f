// The one-second step of the counters and the card's rule.
#include "core/Counters.h"

#include "core/TimeText.h"

TDateTime AddSecond(TDateTime value) {
    return value + OneSecond;
}

bool CardUsedUp(TDateTime total, TDateTime used) {
    return used >= total;
}

TDateTime CardStep(TDateTime total, TDateTime used) {
    return CardUsedUp(total, used) ? used : AddSecond(used);
}
