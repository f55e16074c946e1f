// The program's commands: what may be asked on the command line instead of starting the program.
#pragma once

#include <string>
#include <vector>

#include "shell/CommandLineOptions.h"

// The options in the order the usage lists them.
const std::vector<CommandOption>& Commands();

// The usage that --help prints, for the program called `programName`.
std::string UsageText(const std::string& programName);
// What --version prints.
std::string VersionText();
