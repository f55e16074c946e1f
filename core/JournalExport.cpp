// The journal's days, months, totals, sessions and events as CSV and JSON.
#include "core/JournalExport.h"

#include <map>

#include "core/CsvText.h"
#include "core/DurationText.h"
#include "core/IsoText.h"
#include "core/JsonText.h"

namespace {

JsonObject& AddUsage(JsonObject& object, const Usage& usage) {
    return object.Add("per_second_seconds", usage.perSecond)
        .Add("card_seconds", usage.card)
        .Add("total_seconds", usage.Total());
}

std::string CountersJson(const CounterState& state) {
    return JsonObject()
        .Add("mode", state.card ? "card" : "per-second")
        .Add("inet_seconds", state.inetTime)
        .Add("card_total_seconds", state.cardAllTime)
        .Add("card_used_seconds", state.cardNowTime)
        .Text();
}

std::string EventKindName(MarkKind kind) {
    switch (kind) {
        case MarkKind::CardSetUp:
            return "card-set-up";
        case MarkKind::Reset:
            return "reset";
        case MarkKind::TimeSet:
            return "time-set";
        case MarkKind::ModeChange:
            return "mode-change";
        case MarkKind::TariffSet:
            return "tariff-set";
        case MarkKind::SessionStart:
        case MarkKind::NewDay:
            break;
    }
    return "";
}

// An array with one element a line.
std::string JsonLines(const std::vector<std::string>& elements) {
    std::string array = "[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        array += (i > 0 ? ",\n" : "\n") + elements[i];
    return array + (elements.empty() ? "]" : "\n]");
}

std::string DateOrNull(const std::optional<LocalDate>& date) {
    return date ? JsonString(IsoDate(*date)) : "null";
}

}  // namespace

ExportRange ExportRange::Month(const YearMonth& month) {
    return {LocalDate{month.year, month.month, 1},
            LocalDate{month.year, month.month, DaysInMonth(month.year, month.month)}};
}

bool ExportRange::Holds(const LocalDate& date) const {
    return (!first || date >= *first) && (!last || date <= *last);
}

const std::vector<DayColumn>& DayColumns() {
    static const std::vector<DayColumn> columns = {
        {"Дата", [](const DayUsage& day) { return IsoDate(day.date); }},
        {"Посекундно (сек.)",
         [](const DayUsage& day) { return std::to_string(day.usage.perSecond); }},
        {"По карточке (сек.)", [](const DayUsage& day) { return std::to_string(day.usage.card); }},
        {"Всего (сек.)", [](const DayUsage& day) { return std::to_string(day.usage.Total()); }},
        {"Всего (время)", [](const DayUsage& day) { return DurationText(day.usage.Total()); }},
    };
    return columns;
}

std::vector<DayColumn> DayColumnsWithCosts(const std::optional<JournalCosts>& costs) {
    std::vector<DayColumn> columns = DayColumns();
    if (costs) {
        columns.push_back({"Стоимость", [costs](const DayUsage& day) {
                               if (day.usage.perSecond == 0)
                                   return std::string();
                               return MoneyText(costs->Day(day.date), MoneyFormat{",", ""});
                           }});
    }
    return columns;
}

std::vector<DayUsage> DaysIn(const JournalReport& report, const ExportRange& range) {
    std::vector<DayUsage> days;
    for (const DayUsage& day : report.Days()) {
        if (range.Holds(day.date))
            days.push_back(day);
    }
    return days;
}

std::string DaysCsv(const std::vector<DayUsage>& days, const std::vector<DayColumn>& columns) {
    std::vector<std::string> cells;
    for (const auto& column : columns)
        cells.push_back(column.header);
    std::string csv = kUtf8Bom + CsvRow(cells);
    for (const DayUsage& day : days) {
        cells.clear();
        for (const auto& column : columns)
            cells.push_back(column.cell(day));
        csv += CsvRow(cells);
    }
    return csv;
}

std::string JournalJson(const JournalReport& report, const ExportRange& range,
                        const std::optional<JournalCosts>& costs) {
    std::vector<std::string> days;
    std::map<YearMonth, Usage> months;
    std::map<YearMonth, Kopecks> monthCosts;
    Usage totals;
    Kopecks totalCost = 0;
    for (const DayUsage& day : DaysIn(report, range)) {
        JsonObject object;
        object.Add("date", IsoDate(day.date));
        AddUsage(object, day.usage);
        const YearMonth month{day.date.year, day.date.month};
        if (costs) {
            const Kopecks cost = costs->Day(day.date);
            object.Add("cost", StoredMoneyText(cost));
            monthCosts[month] = AddMoney(monthCosts[month], cost);
            totalCost = AddMoney(totalCost, cost);
        }
        days.push_back(object.Text());
        months[month] += day.usage;
        totals += day.usage;
    }
    std::vector<std::string> monthLines;
    for (const auto& [month, usage] : months) {
        JsonObject object;
        object.Add("month", IsoMonth(month));
        AddUsage(object, usage);
        if (costs)
            object.Add("cost", StoredMoneyText(monthCosts[month]));
        monthLines.push_back(object.Text());
    }
    std::vector<std::string> sessions;
    for (const Session& session : report.Sessions()) {
        if (!range.Holds(LocalDateOf(session.start)))
            continue;
        sessions.push_back(JsonObject()
                               .Add("start", IsoMoment(session.start))
                               .Add("end", IsoMoment(session.end))
                               .Add("seconds", session.seconds)
                               .Add("mode", session.card ? "card" : "per-second")
                               .Text());
    }
    std::vector<std::string> events;
    for (const Mark& event : report.Events()) {
        if (!range.Holds(LocalDateOf(event.moment)))
            continue;
        JsonObject object;
        object.Add("kind", EventKindName(event.kind))
            .Add("time", IsoMoment(event.moment))
            .AddJson("before", CountersJson(event.before))
            .AddJson("after", CountersJson(event.after));
        if (event.kind == MarkKind::TariffSet)
            object.Add("tariff", event.tariff);
        events.push_back(object.Text());
    }
    JsonObject totalsObject;
    AddUsage(totalsObject, totals);
    if (costs)
        totalsObject.Add("cost", StoredMoneyText(totalCost));
    return "{\"from\":" + DateOrNull(range.first) + ",\"to\":" + DateOrNull(range.last) +
           ",\n\"days\":" + JsonLines(days) + ",\n\"months\":" + JsonLines(monthLines) +
           ",\n\"totals\":" + totalsObject.Text() + ",\n\"sessions\":" + JsonLines(sessions) +
           ",\n\"events\":" + JsonLines(events) + "}\n";
}

std::string ExportText(const JournalReport& report, const ExportRange& range, ExportFormat format,
                       const std::optional<JournalCosts>& costs) {
    if (format == ExportFormat::Json)
        return JournalJson(report, range, costs);
    return DaysCsv(DaysIn(report, range), DayColumnsWithCosts(costs));
}

std::string ExportFileName(const ExportRange& range, ExportFormat format) {
    std::string name = "all";
    if (range.first && range.last) {
        const YearMonth month{range.first->year, range.first->month};
        if (range.first == ExportRange::Month(month).first &&
            range.last == ExportRange::Month(month).last)
            name = IsoMonth(month);
        else
            name = IsoDate(*range.first) + "_" + IsoDate(*range.last);
    } else if (range.first) {
        name = "from-" + IsoDate(*range.first);
    } else if (range.last) {
        name = "to-" + IsoDate(*range.last);
    }
    return "sekundar-" + name + (format == ExportFormat::Json ? ".json" : ".csv");
}
