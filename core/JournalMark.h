// One record of the usage journal (a mark): when, what happened, and the counters then.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

enum class MarkKind : char {
    SessionStart = 'S',  // the first counted second after an offline one or after the start
    NewDay = 'D',        // the first counted second of another local date than the last mark's
    CardSetUp = 'C',     // the settings set a card's total or used time
    Reset = 'R',         // the counter of the mode was reset
    TimeSet = 'T',       // the settings set the per-second counter
    ModeChange = 'M',    // the settings changed only the mode
    TariffSet = 'F',     // the user saved the per-second tariff, or removed it
};

// An event changes the counters or the mode from outside the tick; its mark keeps the counters
// before it too.
bool IsEvent(MarkKind kind);

// The mode and the counters in whole seconds.
struct CounterState {
    bool card = false;
    std::int64_t inetTime = 0;
    std::int64_t cardAllTime = 0;
    std::int64_t cardNowTime = 0;
    bool operator==(const CounterState&) const = default;
};

// A counter in whole seconds, counted as the time texts count them (WholeSeconds), so that the
// journal's seconds are those the main window shows. A value that is no finite number counts
// as 0, and a huge one is held at ±10^15 seconds, the most that a line of the journal takes.
std::int64_t CounterSeconds(TDateTime value);
CounterState StateOf(bool card, TDateTime inetTime, TDateTime cardAllTime, TDateTime cardNowTime);

struct Mark {
    MarkKind kind = MarkKind::SessionStart;
    LocalMoment moment;
    CounterState before;  // the same as `after` but for events
    CounterState after;
    // A tariff change's tariff as one line (TariffText.h); empty when it was removed.
    std::string tariff{};
    bool operator==(const Mark&) const = default;
};
