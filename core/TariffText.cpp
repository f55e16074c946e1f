// Writing a tariff as one line and reading it back, with a reason for every line refused.
#include "core/TariffText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/QuotedText.h"

namespace {

constexpr std::array<const char*, 7> kDayNames = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

std::string DaysText(unsigned days) {
    std::string text;
    for (int first = 0; first < 7;) {
        if ((days >> first & 1u) == 0) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < 7 && (days >> (last + 1) & 1u) != 0)
            ++last;
        if (!text.empty())
            text += ",";
        text += kDayNames[first];
        if (last == first + 1)
            text += std::string(",") + kDayNames[last];
        else if (last > first + 1)
            text += std::string("-") + kDayNames[last];
        first = last + 1;
    }
    return text;
}

std::string ClockText(int minute) {
    const int h = minute / 60;
    const int m = minute % 60;
    return std::string{char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10),
                       char('0' + m % 10)};
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (const auto word : Split(text, ' ')) {
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::optional<int> DayIndex(std::string_view name) {
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        if (name.size() == 2 && Lower(name[0]) == Lower(kDayNames[i][0]) &&
            Lower(name[1]) == Lower(kDayNames[i][1]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<unsigned> ParseDays(std::string_view text) {
    unsigned days = 0;
    for (const auto item : Split(text, ',')) {
        const auto range = Split(item, '-');
        if (range.size() > 2)
            return std::nullopt;
        const auto first = DayIndex(range.front());
        const auto last = DayIndex(range.back());
        if (!first || !last)
            return std::nullopt;
        for (int day = *first;; day = (day + 1) % 7) {
            days |= 1u << day;
            if (day == *last)
                break;
        }
    }
    return days;
}

// "HH:MM" as minutes of the day; "24:00" only where `end` is true.
std::optional<int> ParseClock(std::string_view text, bool end) {
    const auto parts = Split(text, ':');
    if (parts.size() != 2 || parts[0].empty() || parts[0].size() > 2 || parts[1].size() != 2)
        return std::nullopt;
    int hour = 0;
    int minute = 0;
    for (const char c : parts[0]) {
        if (c < '0' || c > '9')
            return std::nullopt;
        hour = hour * 10 + (c - '0');
    }
    for (const char c : parts[1]) {
        if (c < '0' || c > '9')
            return std::nullopt;
        minute = minute * 10 + (c - '0');
    }
    if (minute > 59 || hour > 24 || (hour == 24 && (minute != 0 || !end)))
        return std::nullopt;
    return hour * 60 + minute;
}

std::string Refused(const std::string& why) {
    return "Тариф записан неверно: " + why + ".";
}

// A sum of the line into `into`; false when it does not read.
bool ReadMoney(std::string_view word, Kopecks& into) {
    const auto amount = ParseStoredMoney(word);
    if (amount)
        into = *amount.value;
    return amount.value.has_value();
}

// The words after "zone": its days, its hours when given, its price. Why not, or "".
std::string ReadZone(const std::vector<std::string_view>& words, TariffZone& zone) {
    const auto days = ParseDays(words[1]);
    if (!days)
        return "неверные дни " + QuotedText(words[1]);
    zone.days = *days;
    if (words.size() == 4) {
        const auto ends = Split(words[2], '-');
        const auto from = ends.size() == 2 ? ParseClock(ends[0], false) : std::nullopt;
        const auto to = ends.size() == 2 ? ParseClock(ends[1], true) : std::nullopt;
        if (!from || !to || *from == *to)
            return "неверные часы " + QuotedText(words[2]);
        zone.fromMinute = *from;
        zone.toMinute = *to == 0 ? kMinutesPerDay : *to;  // "23:00-00:00" ends at midnight
    }
    if (!ReadMoney(words.back(), zone.pricePerMinute))
        return "неверная сумма " + QuotedText(words.back());
    return "";
}

// One part of the line, its name and its words, into the tariff. Why not, or "".
std::string ReadPart(const std::vector<std::string_view>& words, Tariff& tariff) {
    const std::string_view name = words[0];
    if ((name == "price" || name == "fee" || name == "minimum") && words.size() == 2) {
        Kopecks& into = name == "price" ? tariff.pricePerMinute
                        : name == "fee" ? tariff.connectionFee
                                        : tariff.minimumCharge;
        return ReadMoney(words[1], into) ? "" : "неверная сумма " + QuotedText(words[1]);
    }
    if (name == "step" && words.size() == 2) {
        const auto step = ParseBillingStep(words[1]);
        if (!step)
            return "неверный шаг " + QuotedText(words[1]);
        tariff.step = *step.value;
        return "";
    }
    if (name == "zone" && (words.size() == 3 || words.size() == 4)) {
        TariffZone zone;
        if (std::string why = ReadZone(words, zone); !why.empty())
            return why;
        tariff.zones.push_back(zone);
        return "";
    }
    std::string all;
    for (const auto word : words)
        all += (all.empty() ? "" : " ") + std::string(word);
    return "непонятная часть " + QuotedText(all);
}

}  // namespace

std::string TariffText(const Tariff& tariff) {
    std::string text = "price " + StoredMoneyText(tariff.pricePerMinute) + "; step " +
                       BillingStepText(tariff.step);
    if (tariff.connectionFee != 0)
        text += "; fee " + StoredMoneyText(tariff.connectionFee);
    if (tariff.minimumCharge != 0)
        text += "; minimum " + StoredMoneyText(tariff.minimumCharge);
    for (const auto& zone : tariff.zones) {
        text += "; zone " + DaysText(zone.days);
        if (zone.fromMinute != 0 || zone.toMinute != kMinutesPerDay)
            text += " " + ClockText(zone.fromMinute) + "-" + ClockText(zone.toMinute);
        text += " " + StoredMoneyText(zone.pricePerMinute);
    }
    return text;
}

Parsed<Tariff> ParseTariffText(std::string_view text) {
    // A line end after the line, as a .reg file or a script leaves it, is a blank like any other.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    Tariff tariff;
    bool hasPrice = false;
    std::vector<std::string_view> seen;
    for (const auto part : Split(text, ';')) {
        const auto words = Words(part);
        if (words.empty())
            continue;
        const std::string_view name = words[0];
        if (name != "zone" && std::find(seen.begin(), seen.end(), name) != seen.end())
            return Parsed<Tariff>::Fail(Refused("часть " + QuotedText(name) + " повторяется"));
        seen.push_back(name);
        if (const std::string why = ReadPart(words, tariff); !why.empty())
            return Parsed<Tariff>::Fail(Refused(why));
        hasPrice = hasPrice || name == "price";
    }
    if (!hasPrice)
        return Parsed<Tariff>::Fail(Refused("нет цены за минуту (price)"));
    return Parsed<Tariff>::Ok(tariff);
}
