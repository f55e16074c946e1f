// Costs over the journal: the tariff in force at each connection, costs per day and per
// month, and what a second tariff would have cost.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Billing.h"
#include "core/Calendar.h"
#include "core/Money.h"
#include "core/Tariff.h"

// A tariff saved at a moment; none when the tariff was removed then.
struct TariffChange {
    std::int64_t atUtc = 0;
    std::optional<Tariff> tariff;
};

// The change as the journal records it: the tariff's line (see TariffText.h), empty when the
// tariff was removed. A line that cannot be read gives no tariff: no cost rather than a wrong one.
TariffChange TariffChangeOf(std::int64_t atUtc, std::string_view line);

// The tariff in force at a moment: that of the latest change at or before it (of two at the
// same moment, the one listed later). None before the first change and after a removal.
const Tariff* TariffInForce(const std::vector<TariffChange>& changes, std::int64_t momentUtc);
// A connection billed by the tariff in force at its start, also when a change came while it
// lasted. None when no tariff was in force then.
std::optional<SessionBill> BillInForce(const std::vector<TariffChange>& changes,
                                       const SessionTime& session, const ZoneOffsets& zone = {});

// The costs of connections per local day, as their bills split them.
struct DayCosts {
    std::map<LocalDate, Kopecks> days;
    Kopecks total = 0;
    int unpriced = 0;  // connections with no tariff in force (or a damaged record): not in days
    std::vector<std::optional<Kopecks>> sessionCost;  // one for each connection; none: not priced
    // Of them, those only a damaged journal holds (PlausibleSession): the user is told of them.
    std::vector<SessionTime> impossible;
};
DayCosts CostsByDay(const std::vector<SessionTime>& sessions,
                    const std::vector<TariffChange>& changes, const ZoneOffsets& zone = {});
// The months' sums of the days, so that a month is exactly the sum of its days.
std::map<YearMonth, Kopecks> CostsByMonth(const std::map<LocalDate, Kopecks>& days);

struct ReplayTotal {
    Kopecks total = 0;
    int sessions = 0;  // connections in the period
    int unpriced = 0;  // of them, those not billed: no tariff in force, or a damaged record
};
struct TariffComparison {
    LocalDate from;  // the period, both days included
    LocalDate to;
    ReplayTotal inForce;  // under the tariffs that were in force
    ReplayTotal other;    // every connection under the second tariff
};
// The connections that began (by the local clock) in the `months` months up to and including
// `today`, from the day after the same day `months` months earlier, billed one by one both ways.
TariffComparison CompareTariffs(const std::vector<SessionTime>& sessions,
                                const std::vector<TariffChange>& changes, const Tariff& other,
                                int months, const LocalDate& today, const ZoneOffsets& zone = {});
