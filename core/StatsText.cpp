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
    if (days.empty())
        return "Нет данных.";
    std::int64_t sum = 0;
    std::int64_t todays = 0;
    const DayUsage* busiest = &days.front();
    for (const DayUsage& day : days) {
        sum += day.usage.Total();
        if (day.usage.Total() > busiest->usage.Total())
            busiest = &day;
        if (day.date == today)
            todays = day.usage.Total();
    }
    std::string text = "Время в Интернете по дням с " + DateText(days.front().date) + " по " +
                       DateText(days.back().date) + ": всего " + DurationText(sum);
    if (busiest->usage.Total() > 0)
        text += ", больше всего " + DateText(busiest->date) + " — " +
                DurationText(busiest->usage.Total());
    return text + ", сегодня " + DurationText(todays) + ".";
}
