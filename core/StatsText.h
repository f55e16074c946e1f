// The statistics' texts: dates, weekdays and months as the window writes them, the current
// card's outlook and a chart's summary for those who cannot see it.
#pragma once

#include <string>
#include <vector>

#include "core/Billing.h"
#include "core/Calendar.h"
#include "core/JournalReport.h"
#include "core/Money.h"

// "17.12.2026".
std::string DateText(const LocalDate& date);
// "17.12.2026 09:30", in the moment's own local time.
std::string MomentText(const LocalMoment& moment);
// "Пн" to "Вс".
std::string WeekdayText(const LocalDate& date);
// "Декабрь 2026".
std::string MonthText(int year, int month);

// When the current card runs out at its recent pace: "Хватит примерно до 21.12.2026", or why
// that cannot be told.
std::string PaceText(const CardPace& pace);
// The average per day with the days it is taken over: "1:02:03 в день (за 7 дн.)".
std::string PerDayText(const CardPace& pace);

// What the chart of `days` (in date order) shows, in words: the span, the sum, the busiest day
// and `today`'s time.
std::string ChartSummary(const std::vector<DayUsage>& days, const LocalDate& today);
// The same of the chart of the days' costs, in the currency.
std::string CostChartSummary(const std::vector<DayCost>& days, const LocalDate& today,
                             const std::string& currency, const MoneyFormat& format);
