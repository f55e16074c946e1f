// The zone's fields in Russian, read through the tariff's own line so that both read alike.
#include "core/ZoneText.h"

#include <array>

#include "core/TariffText.h"

namespace {

struct DayName {
    const char* russian;
    const char* lower;
    const char* line;  // as the tariff's line writes it
};
constexpr std::array<DayName, 7> kDays = {{{"Пн", "пн", "Mo"},
                                           {"Вт", "вт", "Tu"},
                                           {"Ср", "ср", "We"},
                                           {"Чт", "чт", "Th"},
                                           {"Пт", "пт", "Fr"},
                                           {"Сб", "сб", "Sa"},
                                           {"Вс", "вс", "Su"}}};

const std::string kEveryDayText = "все дни";
const std::string kWholeDayText = "весь день";

// The tariff line's zone of the same tariff, with the days `line` gives; none when a zone
// made of these words does not read.
Parsed<Tariff> ZoneLine(const std::string& days, std::string_view hours, const std::string& price) {
    std::string line = "price 0; zone " + days;
    if (!hours.empty())
        line += " " + std::string(hours);
    return ParseTariffText(line + " " + price);
}

// "Пн-Пт" as the line's "Mo-Fr"; empty when a word is no weekday.
std::string LineDays(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        const char c = text.front();
        if (c == ',' || c == '-') {
            line += c;
            text.remove_prefix(1);
            continue;
        }
        bool found = false;
        for (const DayName& day : kDays) {
            for (const std::string_view name : {day.russian, day.lower}) {
                if (!found && text.substr(0, name.size()) == name) {
                    line += day.line;
                    text.remove_prefix(name.size());
                    found = true;
                }
            }
        }
        if (!found)
            return "";
    }
    return line;
}

// "9-18" and "23:00 - 07:00" as the line's "09:00-18:00" and "23:00-07:00": an end may be a
// whole hour, and blanks may stand around the dash. Anything else is left for the line to refuse.
std::string LineHours(std::string_view hours) {
    const std::size_t dash = hours.find('-');
    if (dash == std::string_view::npos)
        return std::string(hours);
    const auto end = [](std::string_view text) {
        text = TrimBlanks(text);
        const bool wholeHour = !text.empty() && text.size() <= 2 &&
                               text.find_first_not_of("0123456789") == std::string_view::npos;
        return std::string(text) + (wholeHour ? ":00" : "");
    };
    return end(hours.substr(0, dash)) + "-" + end(hours.substr(dash + 1));
}

}  // namespace

std::string ZoneDaysText(unsigned days) {
    if ((days & kEveryDay) == kEveryDay)
        return kEveryDayText;
    // The line's own spelling of the days, with the Russian names put in.
    TariffZone zone;
    zone.days = days;
    const std::string line = TariffText({0, {}, 0, 0, {zone}});
    const std::size_t start = line.find("zone ") + 5;
    std::string text;
    for (std::size_t at = start; at < line.size() && line[at] != ' ';) {
        if (line[at] == ',' || line[at] == '-') {
            text += line[at++];
            continue;
        }
        for (const DayName& day : kDays) {
            if (line.compare(at, 2, day.line) == 0)
                text += day.russian;
        }
        at += 2;
    }
    return text;
}

std::string ZoneHoursText(const TariffZone& zone) {
    if (zone.fromMinute == 0 && zone.toMinute == kMinutesPerDay)
        return kWholeDayText;
    const auto clock = [](int minute) {
        const std::string h = std::to_string(minute / 60);
        const std::string m = std::to_string(minute % 60);
        return std::string(h.size() < 2 ? "0" : "") + h + ":" + (m.size() < 2 ? "0" : "") + m;
    };
    return clock(zone.fromMinute) + "-" + clock(zone.toMinute);
}

Parsed<TariffZone> ParseZone(std::string_view days, std::string_view hours, std::string_view price,
                             const MoneyFormat& format) {
    days = TrimBlanks(days);
    hours = TrimBlanks(hours);
    const std::string lineDays = days.empty() || days == kEveryDayText ? "Mo-Su" : LineDays(days);
    if (lineDays.empty() || !ZoneLine(lineDays, "", "0"))
        return Parsed<TariffZone>::Fail(
            "Дни зоны: перечислите их через запятую или дефис, "
            "например «Пн-Пт» или «Сб,Вс».");
    const std::string lineHours = hours == kWholeDayText ? "" : LineHours(hours);
    if (lineHours.find(' ') != std::string::npos || !ZoneLine(lineDays, lineHours, "0"))
        return Parsed<TariffZone>::Fail("Часы зоны: от и до, например «23:00-07:00».");
    const auto amount = ParseMoney(price, format);
    if (!amount)
        return Parsed<TariffZone>::Fail("Цена минуты в зоне: " + amount.error);
    const auto tariff = ZoneLine(lineDays, lineHours, StoredMoneyText(*amount.value));
    return Parsed<TariffZone>::Ok(tariff.value->zones.front());
}
