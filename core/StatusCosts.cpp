// The status command's costs: the stored tariff over the stored journal.
#include "core/StatusCosts.h"

#include "core/JournalCosts.h"
#include "core/JournalStore.h"
#include "core/TariffStore.h"

std::optional<StatusCosts> ReadStatusCosts(RegistryApi& store, const StoredStatus& status,
                                           const LocalDate& today, const ZoneOffsets& zone,
                                           std::vector<std::string>& notes) {
    const BillingSettings settings = LoadBillingSettings(store);
    notes.insert(notes.end(), settings.problems.begin(), settings.problems.end());
    if (!settings.tariff)
        return std::nullopt;
    JournalContents journal;
    try {
        journal = ReadJournal(store);
    } catch (const ERegistryException& error) {
        notes.push_back("Стоимость не посчитана: не удалось прочитать журнал. " + error.Message());
        return std::nullopt;
    }
    const JournalReport report(
        journal.marks,
        StateOf(status.cardMode, status.inetTime, status.cardAllTime, status.cardNowTime), zone);
    const auto costs = CostsOfJournal(report, settings.tariff);
    const std::vector<std::string> impossible = ImpossibleSessionNotes(*costs);
    notes.insert(notes.end(), impossible.begin(), impossible.end());
    return StatusCosts{costs->Day(today), costs->Month(today.year, today.month), settings.currency};
}
