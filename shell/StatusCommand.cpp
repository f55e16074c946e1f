// The status command: the store read-only, then one line or one JSON object.
#include "shell/StatusCommand.h"

#include <vector>

#include "core/StatusText.h"
#include "core/Store.h"
#include "shell/CommandLineOptions.h"
#include "shell/CommandOutput.h"

int RunStatus(CommandLineApi& commandLine, const std::string& format) {
    std::vector<std::string> notes;
    try {
        const StoredStatus status = ReadStoredStatus(commandLine.StoreForReading(),
                                                     commandLine.StoreName(kProgramKey), notes);
        std::optional<StatusCosts> costs;
        if (format == "json") {
            costs = ReadStatusCosts(
                commandLine.StoreForReading(), status, LocalDateOf(commandLine.Now()),
                [&commandLine](std::int64_t utc) { return commandLine.OffsetMinutesAt(utc); },
                notes);
        }
        for (const auto& note : notes)
            Complain(commandLine, note);
        return Print(commandLine,
                     (format == "json" ? StatusJson(status, costs) : StatusLine(status)) + "\n");
    } catch (const StatusUnreadable& error) {
        Complain(commandLine, error.Message());
        return kExitFailure;
    }
}
