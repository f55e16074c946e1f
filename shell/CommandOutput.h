// How the commands speak: their result on the standard output, their complaints on the error.
#pragma once

#include <string>

#include "platform/CommandLineApi.h"

// Writes `text` to the standard output: kExitSuccess, or kExitFailure with a complaint when it
// could not be written (a full disk, a closed pipe).
int Print(CommandLineApi& commandLine, const std::string& text);
// Writes "<program>: <message>" as a line to the standard error.
void Complain(CommandLineApi& commandLine, const std::string& message);
