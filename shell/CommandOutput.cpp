// The commands' output and their messages on the standard error.
#include "shell/CommandOutput.h"

#include "shell/CommandLineOptions.h"

int Print(CommandLineApi& commandLine, const std::string& text) {
    if (commandLine.WriteOutput(text))
        return kExitSuccess;
    Complain(commandLine, "не удалось записать вывод.");
    return kExitFailure;
}

void Complain(CommandLineApi& commandLine, const std::string& message) {
    commandLine.WriteError(commandLine.ProgramName() + ": " + message + "\n");
}

int UsageError(CommandLineApi& commandLine, const std::string& message) {
    Complain(commandLine, message);
    commandLine.WriteError("Список параметров: " + commandLine.ProgramName() + " --help\n");
    return kExitUsage;
}
