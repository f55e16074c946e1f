// The card's two warnings: when each is due, and what it says.
#pragma once

#include <optional>
#include <string>

#include "core/CardWarningSettings.h"
#include "platform/Types.h"

enum class CardWarning {
    TimeLow = 1,  // little time is left on the card
    UsedUp = 2,   // the card is used up
};

// The warnings given for the current card, one bit each (the values above).
using CardWarningsGiven = unsigned;

struct CardWarnSettings {
    bool warn = kDefaultCardWarn;               // warn when little time is left
    TDateTime warnTime = kDefaultCardWarnTime;  // ... at this much time left
    bool operator==(const CardWarnSettings&) const = default;
};

// The warning due for a card with this total and used time, none when none is or when it was
// given already. A used-up card is due its own warning whatever the settings say; the low-time
// warning is due, where it is on, while the time left (in whole seconds) is above zero and at
// most the warning time.
std::optional<CardWarning> DueCardWarning(TDateTime total, TDateTime used,
                                          const CardWarnSettings& settings,
                                          CardWarningsGiven given);

// The warning's text; the low-time one says how much time is left, in whole minutes (hours and
// minutes from one hour on).
std::string CardWarningText(CardWarning warning, TDateTime left);
