// Summing bills over the journal by day and month, and replaying it under a second tariff.
#include "core/Costs.h"

#include "core/TariffText.h"

TariffChange TariffChangeOf(std::int64_t atUtc, std::string_view line) {
    if (line.empty())
        return {atUtc, std::nullopt};
    return {atUtc, ParseTariffText(line).value};
}

const Tariff* TariffInForce(const std::vector<TariffChange>& changes, std::int64_t momentUtc) {
    const TariffChange* latest = nullptr;
    for (const auto& change : changes) {
        if (change.atUtc <= momentUtc && (latest == nullptr || change.atUtc >= latest->atUtc))
            latest = &change;
    }
    return latest != nullptr && latest->tariff ? &*latest->tariff : nullptr;
}

std::optional<SessionBill> BillInForce(const std::vector<TariffChange>& changes,
                                       const SessionTime& session, const ZoneOffsets& zone) {
    const Tariff* tariff = TariffInForce(changes, session.startUtc);
    if (tariff == nullptr)
        return std::nullopt;
    return BillSession(*tariff, session, zone);
}

DayCosts CostsByDay(const std::vector<SessionTime>& sessions,
                    const std::vector<TariffChange>& changes, const ZoneOffsets& zone) {
    DayCosts costs;
    costs.sessionCost.reserve(sessions.size());
    for (const auto& session : sessions) {
        const auto bill = BillInForce(changes, session, zone);
        costs.sessionCost.push_back(bill ? std::optional(bill->cost) : std::nullopt);
        if (!bill) {
            ++costs.unpriced;
            if (!PlausibleSession(session))
                costs.impossible.push_back(session);
            continue;
        }
        for (const auto& day : bill->days)
            costs.days[day.date] = AddMoney(costs.days[day.date], day.cost);
        costs.total = AddMoney(costs.total, bill->cost);
    }
    return costs;
}

std::map<YearMonth, Kopecks> CostsByMonth(const std::map<LocalDate, Kopecks>& days) {
    std::map<YearMonth, Kopecks> months;
    for (const auto& [date, cost] : days) {
        Kopecks& month = months[{date.year, date.month}];
        month = AddMoney(month, cost);
    }
    return months;
}

namespace {

void Count(ReplayTotal& total, const std::optional<SessionBill>& bill) {
    ++total.sessions;
    if (bill)
        total.total = AddMoney(total.total, bill->cost);
    else
        ++total.unpriced;
}

}  // namespace

TariffComparison CompareTariffs(const std::vector<SessionTime>& sessions,
                                const std::vector<TariffChange>& changes, const Tariff& other,
                                int months, const LocalDate& today, const ZoneOffsets& zone) {
    TariffComparison comparison;
    comparison.to = today;
    comparison.from = DateOfDayNumber(DayNumber(AddMonths(today, -months)) + 1);
    const std::int64_t first = DayNumber(comparison.from);
    const std::int64_t last = DayNumber(today);
    for (const auto& session : sessions) {
        if (!PlausibleSession(session))
            continue;  // a damaged record has no day to fall in the period
        const std::int64_t day =
            FloorDiv(session.startUtc + std::int64_t{session.offsetMinutes} * 60, kSecondsPerDay);
        if (day < first || day > last)
            continue;
        Count(comparison.inForce, BillInForce(changes, session, zone));
        Count(comparison.other, BillSession(other, session, zone));
    }
    return comparison;
}
