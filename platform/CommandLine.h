// Splitting a command line into arguments, the platform's way.
#pragma once

#include <string>
#include <vector>

// Splits at blanks and control characters; text between double quotes belongs to one
// argument and the quotes are dropped. The first item is the program path.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
