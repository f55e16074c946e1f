// The days part of a counter in the settings dialog: splitting, reading and joining.
#include "core/CounterDays.h"

#include <charconv>
#include <string>

#include "core/DurationText.h"
#include "core/Money.h"

int CounterDays(TDateTime value) {
    const auto seconds = WholeSeconds(value);
    if (!seconds || *seconds < 0 || *seconds / 86400 > kMostCounterDays)
        return 0;
    return static_cast<int>(*seconds / 86400);
}

Parsed<int> ParseCounterDays(std::string_view text) {
    const std::string_view digits = TrimBlanks(text);
    const std::string why = "введите целое число от 0 до " + std::to_string(kMostCounterDays) + ".";
    int days = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), days);
    if (digits.empty() || digits.front() == '-' || error != std::errc() ||
        end != digits.data() + digits.size() || days > kMostCounterDays)
        return Parsed<int>::Fail(why);
    return Parsed<int>::Ok(days);
}

TDateTime CounterOf(int days, int secondsOfDay) {
    return days + secondsOfDay / 86400.0;
}
