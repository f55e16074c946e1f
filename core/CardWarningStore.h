// The card warnings' values in the program key: their settings and which were given for the
// current card. A value of the wrong type or size is no setting: its default holds.
#pragma once

#include <string>
#include <vector>

#include "core/CardWarningRules.h"
#include "platform/Registry.h"

// REG_DWORD: the warnings given for the current card, one bit each (CardWarning). Missing:
// none.
inline const std::string kCardWarnedValue = "CardWarned";

// The names of the values that were there but unreadable, which the reads below pass over.
using UnreadValues = std::vector<std::string>;

// The settings in the open program key; a missing value has its default, and so has one that
// cannot be read (named in `unread`). The warning time is a time of day, as the settings dialog
// sets it: another number is unreadable too.
CardWarnSettings LoadCardWarnSettings(TRegistry& registry, UnreadValues& unread);
void StoreCardWarnSettings(TRegistry& registry, const CardWarnSettings& settings);

// The warnings given, from the open program key; none when missing or unreadable.
CardWarningsGiven LoadCardWarningsGiven(TRegistry& registry, UnreadValues& unread);
void StoreCardWarningsGiven(TRegistry& registry, CardWarningsGiven given);
