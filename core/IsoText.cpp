// ISO 8601 texts of the calendar's dates and of the clock's moments.
#include "core/IsoText.h"

#include <charconv>
#include <cstdlib>

namespace {

std::string Padded(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

bool ParseDigits(std::string_view text, int& value) {
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string IsoDate(const LocalDate& date) {
    return IsoMonth({date.year, date.month}) + "-" + Padded(date.day, 2);
}

std::string IsoMonth(const YearMonth& month) {
    return Padded(month.year, 4) + "-" + Padded(month.month, 2);
}

std::string IsoMoment(const LocalMoment& moment) {
    const int seconds = SecondsOfLocalDay(moment);
    const int offset = std::abs(moment.offsetMinutes);
    return IsoDate(LocalDateOf(moment)) + "T" + Padded(seconds / 3600, 2) + ":" +
           Padded(seconds / 60 % 60, 2) + ":" + Padded(seconds % 60, 2) +
           (moment.offsetMinutes < 0 ? "-" : "+") + Padded(offset / 60, 2) + ":" +
           Padded(offset % 60, 2);
}

std::optional<LocalDate> ParseIsoDate(std::string_view text) {
    LocalDate date;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !ParseDigits(text.substr(0, 4), date.year) || !ParseDigits(text.substr(5, 2), date.month) ||
        !ParseDigits(text.substr(8, 2), date.day) || !IsValidDate(date))
        return std::nullopt;
    return date;
}
