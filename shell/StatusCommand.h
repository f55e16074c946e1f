// --status: the stored count of the current mode, for panels and scripts.
#pragma once

#include <string>

#include "platform/CommandLineApi.h"

// Prints the status line ("" as `format`) or its JSON object ("json") with a line end, from the
// store read without changing it. kExitFailure with the reason on the standard error when there
// is no store yet or it cannot be read.
int RunStatus(CommandLineApi& commandLine, const std::string& format);
