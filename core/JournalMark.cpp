// The journal's marks: which kinds are events, and counters in whole seconds.
#include "core/JournalMark.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/DurationText.h"

bool IsEvent(MarkKind kind) {
    return kind != MarkKind::SessionStart && kind != MarkKind::NewDay;
}

std::int64_t CounterSeconds(TDateTime value) {
    constexpr std::int64_t kLimit = 1'000'000'000'000'000;
    if (!std::isfinite(value))
        return 0;
    // Beyond the milliseconds that an integer holds, and so far beyond the limit.
    const std::optional<std::int64_t> seconds = WholeSeconds(value);
    if (!seconds)
        return value < 0 ? -kLimit : kLimit;
    return std::clamp(*seconds, -kLimit, kLimit);
}

CounterState StateOf(bool card, TDateTime inetTime, TDateTime cardAllTime, TDateTime cardNowTime) {
    return {card, CounterSeconds(inetTime), CounterSeconds(cardAllTime),
            CounterSeconds(cardNowTime)};
}
