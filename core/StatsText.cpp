// The statistics' texts.
#include "core/StatsText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DurationText.h"

namespace {

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

struct DayValue {
    LocalDate date;
    std::int64_t value = 0;
};

// The span, the sum, the largest day and today's value of `days` (in date order), in words.
template <typename Text>
std::string SummaryOf(const std::string& what, const std::vector<DayValue>& days,
                      const LocalDate& today, const Text& text) {
    if (days.empty())
        return "Нет данных.";
    std::int64_t sum = 0;
    std::int64_t todays = 0;
    const DayValue* largest = &days.front();
    for (const DayValue& day : days) {
        sum += day.value;
        if (day.value > largest->value)
            largest = &day;
        if (day.date == today)
            todays = day.value;
    }
    std::string summary = what + " по дням с " + DateText(days.front().date) + " по " +
                          DateText(days.back().date) + ": всего " + text(sum);
    if (largest->value > 0)
        summary += ", больше всего " + DateText(largest->date) + " — " + text(largest->value);
    summary += ", сегодня " + text(todays);
    // A sum in "руб." already ends the sentence.
    return summary.ends_with('.') ? summary : summary + ".";
}

}  // namespace

std::string DateText(const LocalDate& date) {
    return TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + std::to_string(date.year);
}

std::string MomentText(const LocalMoment& moment) {
    const int seconds = SecondsOfLocalDay(moment);
    return DateText(LocalDateOf(moment)) + " " + TwoDigits(seconds / 3600) + ":" +
           TwoDigits(seconds / 60 % 60);
}

std::string WeekdayText(const LocalDate& date) {
    static const char* const names[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    return names[Weekday(date)];
}

std::string MonthText(int year, int month) {
    static const char* const names[] = {"Январь",   "Февраль", "Март",   "Апрель",
                                        "Май",      "Июнь",    "Июль",   "Август",
                                        "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    return std::string(names[std::clamp(month, 1, 12) - 1]) + " " + std::to_string(year);
}

std::string PaceText(const CardPace& pace) {
    if (pace.left <= 0)
        return "Время на карточке закончилось";
    if (pace.runsOut)
        return "Хватит примерно до " + DateText(*pace.runsOut);
    return "За последние дни карточка не использовалась: срок не рассчитать";
}

std::string PerDayText(const CardPace& pace) {
    const auto perDay = static_cast<std::int64_t>(std::llround(pace.perDay));
    return DurationText(perDay) + " в день (за " + std::to_string(pace.days) + " дн.)";
}

std::string ChartSummary(const std::vector<DayUsage>& days, const LocalDate& today) {
    std::vector<DayValue> values;
    values.reserve(days.size());
    for (const DayUsage& day : days)
        values.push_back({day.date, day.usage.Total()});
    return SummaryOf("Время в Интернете", values, today, DurationText);
}

std::string CostChartSummary(const std::vector<DayCost>& days, const LocalDate& today,
                             const std::string& currency, const MoneyFormat& format) {
    std::vector<DayValue> values;
    values.reserve(days.size());
    for (const DayCost& day : days)
        values.push_back({day.date, day.cost});
    return SummaryOf("Стоимость Интернета", values, today,
                     [&](Kopecks amount) { return MoneyText(amount, currency, format); });
}
