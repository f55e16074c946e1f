// The card's warnings as the meter gives them: each once per card, remembered in the store
// across restarts, armed again for a new card.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/CardWarningRules.h"

class TCardWarnings {
  public:
    // The settings as stored, read the first time they are needed.
    const CardWarnSettings& Settings();

    // The warning due for the card as it is now, if any; it counts as given from here on.
    std::optional<CardWarning> Check(TDateTime total, TDateTime used);

    // A new card, or one whose used time is back at zero: both warnings are due again.
    void Rearm();

    // Stores the settings; the low-time warning is due again when they now put it ahead of the
    // time left on the card.
    void StoreSettings(const CardWarnSettings& settings, TDateTime total, TDateTime used);

  private:
    void Load();
    // Stores what was given; a failure is reported at the first of a streak only, and what
    // was given is still known until the program ends.
    void StoreGiven(CardWarningsGiven given);
    // Reports each unreadable value once, until it reads well again.
    void ReportUnread(const std::vector<std::string>& unread);

    bool loaded_ = false;
    CardWarnSettings settings_;
    CardWarningsGiven given_ = 0;
    std::set<std::string> reported_;
    bool storeFailureReported_ = false;
};
