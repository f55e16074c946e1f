// The journal's export: the days of a range as CSV for a spreadsheet, and the journal of a range
// (days, months, totals, sessions, events) as one JSON object for scripts.
//
// The JSON object, its keys always present and in this order:
//   "from", "to"  the range's first and last date "YYYY-MM-DD", or null for every day
//   "days"        [{"date", "per_second_seconds", "card_seconds", "total_seconds"}], the days of
//                 the range that counted seconds, in date order
//   "months"      [{"month": "YYYY-MM", the same three sums}], of those days
//   "totals"      {the same three sums}, of those days
//   "sessions"    [{"start", "end", "seconds", "mode"}] that began within the range; "start" and
//                 "end" (when its last counted second ended) as "YYYY-MM-DDTHH:MM:SS+HH:MM" of the
//                 local clock; "mode" "per-second" or "card"
//   "events"      [{"kind", "time", "before", "after"}] within the range: "kind" one of
//                 "card-set-up", "reset", "time-set", "mode-change", "tariff-set"; "before" and
//                 "after" the counters {"mode", "inet_seconds", "card_total_seconds",
//                 "card_used_seconds"}; a "tariff-set" also has "tariff", the tariff's line
//                 ("" when it was removed)
// Counts are whole seconds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/JournalCosts.h"
#include "core/JournalReport.h"

enum class ExportFormat { Csv, Json };

// The days an export holds: every day, or those from `first` to `last`, both included.
struct ExportRange {
    std::optional<LocalDate> first;
    std::optional<LocalDate> last;
    static ExportRange Month(const YearMonth& month);
    bool Holds(const LocalDate& date) const;
};

// A column of the days' table: its header and a day's cell.
struct DayColumn {
    std::string header;
    std::function<std::string(const DayUsage& day)> cell;
};
// The date, the per-second and the card seconds, their total, and the total as a length of time.
const std::vector<DayColumn>& DayColumns();

// The days of `report` within `range` that counted seconds, in date order.
std::vector<DayUsage> DaysIn(const JournalReport& report, const ExportRange& range);

// The days as CSV (CsvText.h) in UTF-8 with a byte order mark: a header row, then a row a day.
// The cells are dates "YYYY-MM-DD", whole numbers and lengths of time, none of which a
// spreadsheet reads as a formula.
std::string DaysCsv(const std::vector<DayUsage>& days,
                    const std::vector<DayColumn>& columns = DayColumns());
// The JSON object above, with a line end; one line for each day, month, session and event.
// With the costs of a tariff, each day, month and the totals also have "cost", the sum in the
// currency as "12.50".
std::string JournalJson(const JournalReport& report, const ExportRange& range,
                        const std::optional<JournalCosts>& costs = std::nullopt);
// The columns above and, with the costs of a tariff, "Стоимость": a day's cost of per-second time
// with a decimal comma ("12,50", a number to a Russian spreadsheet), empty for a day on a card.
std::vector<DayColumn> DayColumnsWithCosts(const std::optional<JournalCosts>& costs);
std::string ExportText(const JournalReport& report, const ExportRange& range, ExportFormat format,
                       const std::optional<JournalCosts>& costs = std::nullopt);

// The file name to suggest: "sekundar-all.csv", "sekundar-2026-12.json",
// "sekundar-2026-12-01_2026-12-17.csv".
std::string ExportFileName(const ExportRange& range, ExportFormat format);
