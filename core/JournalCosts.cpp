// Pricing the journal: its tariff changes, its per-second connections and their costs.
#include "core/JournalCosts.h"

#include <limits>

#include "core/IsoText.h"

std::vector<TariffChange> TariffChanges(const std::vector<Mark>& events,
                                        const std::optional<Tariff>& stored) {
    std::vector<TariffChange> changes;
    if (!stored)
        return changes;
    for (const Mark& mark : events) {
        if (mark.kind == MarkKind::TariffSet)
            changes.push_back(TariffChangeOf(mark.moment.utc, mark.tariff));
    }
    constexpr std::int64_t kJournalStart = std::numeric_limits<std::int64_t>::min();
    if (changes.empty())
        changes.push_back({kJournalStart, stored});
    else if (changes.front().tariff)
        changes.insert(changes.begin(), {kJournalStart, changes.front().tariff});
    return changes;
}

Kopecks JournalCosts::Day(const LocalDate& date) const {
    const auto found = days.days.find(date);
    return found == days.days.end() ? 0 : found->second;
}

Kopecks JournalCosts::Month(int year, int month) const {
    const auto found = months.find({year, month});
    return found == months.end() ? 0 : found->second;
}

std::optional<JournalCosts> CostsOfJournal(const JournalReport& report,
                                           const std::optional<Tariff>& stored) {
    if (!stored)
        return std::nullopt;
    JournalCosts costs;
    costs.changes = TariffChanges(report.Events(), stored);
    costs.sessions = report.PerSecondSessions();
    costs.days = CostsByDay(costs.sessions, costs.changes, report.Zone());
    costs.months = CostsByMonth(costs.days.days);
    return costs;
}

std::vector<std::string> ImpossibleSessionNotes(const JournalCosts& costs) {
    std::vector<std::string> notes;
    for (const SessionTime& session : costs.days.impossible) {
        notes.push_back("В журнале соединение, которого не может быть: начало " +
                        IsoMoment({session.startUtc, session.offsetMinutes}) + ", " +
                        std::to_string(session.seconds) +
                        " с. Журнал поврежден; стоимость этого соединения не посчитана.");
    }
    return notes;
}
