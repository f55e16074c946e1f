// How the commands speak: their result on the standard output, their complaints on the error.
#pragma once

#include <string>

#include "platform/CommandLineApi.h"

// Writes `text` to the standard output: kExitSuccess, or kExitFailure with a complaint when it
// could not be written (a full disk, a closed pipe).
int Print(CommandLineApi& commandLine, const std::string& text);
// Writes "<program>: <message>" as a line to the standard error.
void Complain(CommandLineApi& commandLine, const std::string& message);
// Names what is wrong with the command line and points at the usage: kExitUsage.
int UsageError(CommandLineApi& commandLine, const std::string& message);
