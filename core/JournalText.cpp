// Writing and reading the journal's value names and lines.
#include "core/JournalText.h"

#include <charconv>
#include <vector>

#include "core/Calendar.h"
#include "core/IsoText.h"

namespace {

constexpr std::int64_t kLargestCounter = 1'000'000'000'000'000;
constexpr int kLargestOffsetMinutes = 18 * 60;

// Digits only, exactly `width` of them when a width is given.
template <class Number>
bool ParseDigits(std::string_view text, Number& value, std::size_t width = 0) {
    if (text.empty() || (width != 0 && text.size() != width))
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', start);
        tokens.push_back(line.substr(start, blank - start));
        if (blank == std::string_view::npos)
            return tokens;
        start = blank + 1;
    }
}

// A number of 0 or more with leading zeros up to the width.
std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string ModeCounters(const CounterState& state) {
    return std::string(state.card ? "c " : "s ") + std::to_string(state.inetTime) + " " +
           std::to_string(state.cardAllTime) + " " + std::to_string(state.cardNowTime);
}

// A counter of 0 or more: no counter the program keeps is below zero.
bool ParseCounter(std::string_view text, std::int64_t& value) {
    return text.size() <= 16 && ParseDigits(text, value) && value <= kLargestCounter;
}

bool ParseMode(std::string_view text, bool& card) {
    if (text != "s" && text != "c")
        return false;
    card = text == "c";
    return true;
}

// "s INET ALL NOW" or "c INET ALL NOW" from four tokens.
bool ParseState(const std::vector<std::string_view>& tokens, std::size_t at, CounterState& state) {
    return ParseMode(tokens[at], state.card) && ParseCounter(tokens[at + 1], state.inetTime) &&
           ParseCounter(tokens[at + 2], state.cardAllTime) &&
           ParseCounter(tokens[at + 3], state.cardNowTime);
}

bool ParseDate(std::string_view text, const JournalPart& part, LocalDate& date) {
    if (text.size() == 2) {
        date = {part.year, part.month, 0};
        if (!ParseDigits(text, date.day, 2))
            return false;
        return IsValidDate(date);
    }
    const auto whole = ParseIsoDate(text);
    if (whole)
        date = *whole;
    return whole.has_value();
}

bool ParseTime(std::string_view text, int& seconds) {
    int h = 0;
    int m = 0;
    int s = 0;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':' ||
        !ParseDigits(text.substr(0, 2), h) || !ParseDigits(text.substr(3, 2), m) ||
        !ParseDigits(text.substr(6, 2), s) || h > 23 || m > 59 || s > 59)
        return false;
    seconds = h * 3600 + m * 60 + s;
    return true;
}

bool ParseOffset(std::string_view text, int& minutes) {
    int h = 0;
    int m = 0;
    if (text.size() != 5 || (text[0] != '+' && text[0] != '-') ||
        !ParseDigits(text.substr(1, 2), h) || !ParseDigits(text.substr(3, 2), m) || m > 59)
        return false;
    minutes = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
    return h * 60 + m <= kLargestOffsetMinutes;
}

bool KnownKind(char letter) {
    for (const MarkKind kind :
         {MarkKind::SessionStart, MarkKind::NewDay, MarkKind::CardSetUp, MarkKind::Reset,
          MarkKind::TimeSet, MarkKind::ModeChange, MarkKind::TariffSet}) {
        if (static_cast<char>(kind) == letter)
            return true;
    }
    return false;
}

}  // namespace

std::string PartValueName(const JournalPart& part) {
    std::string name = Padded(part.year, 4) + "-" + Padded(part.month, 2);
    if (part.number > 1)
        name += "." + std::to_string(part.number);
    return name;
}

std::optional<JournalPart> ParsePartValueName(std::string_view name) {
    JournalPart part;
    if (name.size() < 7 || name[4] != '-' || !ParseDigits(name.substr(0, 4), part.year, 4) ||
        !ParseDigits(name.substr(5, 2), part.month, 2) || part.month < 1 || part.month > 12)
        return std::nullopt;
    if (name.size() == 7)
        return part;
    // One spelling per part: no ".1", no leading zeros.
    const std::string_view number = name.substr(8);
    if (name[7] != '.' || number.size() > 9 || number.front() == '0' ||
        !ParseDigits(number, part.number) || part.number < 2)
        return std::nullopt;
    return part;
}

std::string MarkLine(const Mark& mark, const JournalPart& part) {
    const LocalDate date = LocalDateOf(mark.moment);
    const int time = SecondsOfLocalDay(mark.moment);
    const int offset =
        mark.moment.offsetMinutes < 0 ? -mark.moment.offsetMinutes : mark.moment.offsetMinutes;
    std::string line(1, static_cast<char>(mark.kind));
    line += ' ';
    if (date.year != part.year || date.month != part.month)
        line += Padded(date.year, 4) + "-" + Padded(date.month, 2) + "-";
    line += Padded(date.day, 2) + " " + Padded(time / 3600, 2) + ":" + Padded(time / 60 % 60, 2) +
            ":" + Padded(time % 60, 2) + (mark.moment.offsetMinutes < 0 ? " -" : " +") +
            Padded(offset / 60, 2) + Padded(offset % 60, 2) + " ";
    if (IsEvent(mark.kind)) {
        line += ModeCounters(mark.before) + " > " + ModeCounters(mark.after);
        if (mark.kind == MarkKind::TariffSet && !mark.tariff.empty())
            line += " " + mark.tariff;
    } else if (mark.after.card) {
        line += "c " + std::to_string(mark.after.cardAllTime) + " " +
                std::to_string(mark.after.cardNowTime);
    } else {
        line += "s " + std::to_string(mark.after.inetTime);
    }
    return line;
}

std::optional<Mark> ParseMarkLine(std::string_view line, const JournalPart& part,
                                  const CounterState& previous) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // No line the program writes has a zero character: such a line is damage, even where the
    // rest would read.
    if (line.find('\0') != std::string_view::npos)
        return std::nullopt;
    const auto tokens = Tokens(line);
    if (tokens.size() < 6 || tokens[0].size() != 1 || !KnownKind(tokens[0][0]))
        return std::nullopt;
    Mark mark;
    mark.kind = static_cast<MarkKind>(tokens[0][0]);
    LocalDate date;
    int time = 0;
    if (!ParseDate(tokens[1], part, date) || !ParseTime(tokens[2], time) ||
        !ParseOffset(tokens[3], mark.moment.offsetMinutes))
        return std::nullopt;
    mark.moment.utc = LocalMidnightUtc(date, mark.moment.offsetMinutes) + time;
    if (IsEvent(mark.kind)) {
        const bool tariff = mark.kind == MarkKind::TariffSet;
        if (tokens.size() < 13 || (!tariff && tokens.size() != 13) || tokens[8] != ">" ||
            !ParseState(tokens, 4, mark.before) || !ParseState(tokens, 9, mark.after))
            return std::nullopt;
        if (tokens.size() > 13) {
            // The tariff's line is the rest of the line, with its own blanks.
            mark.tariff = std::string(line.substr(tokens[13].data() - line.data()));
            if (mark.tariff.empty())
                return std::nullopt;
        }
        return mark;
    }
    CounterState state = previous;
    if (!ParseMode(tokens[4], state.card))
        return std::nullopt;
    const bool parsed = state.card
                            ? tokens.size() == 7 && ParseCounter(tokens[5], state.cardAllTime) &&
                                  ParseCounter(tokens[6], state.cardNowTime)
                            : tokens.size() == 6 && ParseCounter(tokens[5], state.inetTime);
    if (!parsed)
        return std::nullopt;
    mark.before = mark.after = state;
    return mark;
}
