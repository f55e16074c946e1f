// The journal's marks: which kinds are events, and counters in whole seconds.
#include "core/JournalMark.h"

#include <cmath>

bool IsEvent(MarkKind kind) {
    return kind != MarkKind::SessionStart && kind != MarkKind::NewDay;
}

std::int64_t WholeSeconds(TDateTime value) {
    constexpr double kLimit = 1e15;
    const double seconds = value * 86'400.0;
    if (!std::isfinite(seconds))
        return 0;
    if (std::fabs(seconds) >= kLimit)
        return seconds < 0 ? -static_cast<std::int64_t>(kLimit) : static_cast<std::int64_t>(kLimit);
    return std::llround(seconds);
}

CounterState StateOf(bool card, TDateTime inetTime, TDateTime cardAllTime, TDateTime cardNowTime) {
    return {card, WholeSeconds(inetTime), WholeSeconds(cardAllTime), WholeSeconds(cardNowTime)};
}
