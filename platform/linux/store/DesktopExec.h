// The Exec key of a desktop entry: a program's arguments quoted and escaped as desktop files
// want them, and read back.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The value of an Exec line, as it stands in the file, that runs `arguments` (the program
// first, always quoted). Nothing when an argument holds a character that a desktop file
// cannot carry (a control character other than tab, line feed and carriage return).
std::optional<std::string> ExecValue(const std::vector<std::string>& arguments);
// The arguments that an Exec value as it stands in the file runs; nothing when it is not
// well-formed (an open quote).
std::optional<std::vector<std::string>> ExecArguments(const std::string& value);
