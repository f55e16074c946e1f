// Lengths of time with whole days: "H:MM:SS" below a day, "N дн. HH:MM:SS" from one day on.
#include "core/DurationText.h"

#include "platform/DateTime.h"

namespace {

std::string TwoDigits(std::uint64_t value) {
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

}  // namespace

std::optional<std::int64_t> WholeSeconds(TDateTime value) {
    const auto ms = WholeMilliseconds(value);
    if (!ms)
        return std::nullopt;
    return *ms < 0 ? -(-*ms / 1000) : *ms / 1000;
}

std::string DurationText(std::int64_t seconds) {
    // In unsigned arithmetic, so that even the most negative number has an absolute value.
    const std::uint64_t length = seconds < 0
                                     ? std::uint64_t{0} - static_cast<std::uint64_t>(seconds)
                                     : static_cast<std::uint64_t>(seconds);
    const std::string sign = seconds < 0 ? "-" : "";
    const std::uint64_t days = length / 86'400;
    const std::uint64_t hours = length / 3600 % 24;
    const std::string minutesAndSeconds =
        ":" + TwoDigits(length / 60 % 60) + ":" + TwoDigits(length % 60);
    if (days == 0)
        return sign + std::to_string(hours) + minutesAndSeconds;
    return sign + std::to_string(days) + " дн. " + TwoDigits(hours) + minutesAndSeconds;
}
