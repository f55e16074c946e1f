// What the journal's connections cost under the tariffs saved over time: per connection, per
// day and per month.
//
// The tariff in force is the one the journal's latest tariff change saved. The first change's
// tariff also prices the days before it, back to the journal's start: a user who sets a tariff
// for the first time wants to see what the month so far cost. A first change that removed a
// tariff prices nothing before it. A journal without any change (a tariff kept before the
// journal recorded changes, or set by hand in the store) is priced by the stored tariff
// throughout. Without a stored tariff nothing is priced at all, as before tariffs existed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Costs.h"
#include "core/JournalReport.h"
#include "core/Tariff.h"

// The changes that price the journal, from its events and the tariff stored now; empty without
// a stored tariff.
std::vector<TariffChange> TariffChanges(const std::vector<Mark>& events,
                                        const std::optional<Tariff>& stored);

struct JournalCosts {
    std::vector<TariffChange> changes;
    std::vector<SessionTime> sessions;  // the per-second connections, in order
    DayCosts days;
    std::map<YearMonth, Kopecks> months;

    Kopecks Day(const LocalDate& date) const;
    Kopecks Month(int year, int month) const;
};

// None without a stored tariff: then no cost is shown anywhere. The connections are priced by
// the local clock of the report's zone.
std::optional<JournalCosts> CostsOfJournal(const JournalReport& report,
                                           const std::optional<Tariff>& stored);

// A note for the user on each connection that only a damaged journal holds: it has no cost and
// is in no sum.
std::vector<std::string> ImpossibleSessionNotes(const JournalCosts& costs);
