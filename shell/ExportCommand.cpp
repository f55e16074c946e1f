// The export command: the counters and the journal read-only, then CSV or JSON.
#include "shell/ExportCommand.h"

#include <vector>

#include "core/IsoText.h"
#include "core/JournalExport.h"
#include "core/JournalStore.h"
#include "core/StatusReading.h"
#include "core/Store.h"
#include "core/TariffStore.h"
#include "shell/CommandLineOptions.h"
#include "shell/CommandOutput.h"

namespace {

std::optional<LocalDate> QualifierDate(const std::map<std::string, std::string>& qualifiers,
                                       const std::string& name) {
    const auto found = qualifiers.find(name);
    if (found == qualifiers.end())
        return std::nullopt;
    return ParseIsoDate(found->second);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

}  // namespace

bool IsExportDate(const std::string& value) {
    return ParseIsoDate(value).has_value();
}

int RunExport(CommandLineApi& commandLine, const std::string& format,
              const std::map<std::string, std::string>& qualifiers) {
    const ExportRange range{QualifierDate(qualifiers, "--from"), QualifierDate(qualifiers, "--to")};
    if (range.first && range.last && *range.first > *range.last)
        return UsageError(commandLine, "дата параметра «--from» позже даты параметра «--to»");
    try {
        // The warning's threshold has no part in the export, nor its note.
        std::vector<std::string> notes;
        RegistryApi& store = commandLine.StoreForReading();
        const StoredStatus status =
            ReadStoredStatus(store, commandLine.StoreName(kProgramKey), notes);
        const JournalContents journal = ReadJournal(store);
        if (!journal.skippedValues.empty())
            Complain(commandLine, "значения журнала " + Joined(journal.skippedValues) +
                                      " в хранилище " + commandLine.StoreName(kJournalKey) +
                                      " неверного типа или размера и пропущены.");
        const JournalReport report(
            journal.marks,
            StateOf(status.cardMode, status.inetTime, status.cardAllTime, status.cardNowTime),
            [&commandLine](std::int64_t utc) { return commandLine.OffsetMinutesAt(utc); });
        const BillingSettings billing = LoadBillingSettings(store);
        for (const std::string& problem : billing.problems)
            Complain(commandLine, problem);
        const auto costs = CostsOfJournal(report, billing.tariff);
        if (costs) {
            for (const std::string& note : ImpossibleSessionNotes(*costs))
                Complain(commandLine, note);
        }
        return Print(commandLine,
                     ExportText(report, range,
                                format == "json" ? ExportFormat::Json : ExportFormat::Csv, costs));
    } catch (const StatusUnreadable& error) {
        Complain(commandLine, error.Message());
        return kExitFailure;
    }
}
