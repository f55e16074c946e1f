// The command line's options, each a command that runs instead of the program, and how a
// command line is read against them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLineApi.h"

// The exit codes of the commands, as on any Linux command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct CommandOption {
    // The option as it is written, "--status".
    std::string name;
    // What may follow it after "=", "json"; "" stands for the option on its own.
    std::vector<std::string> values;
    // Its lines of the usage: the option's forms and what they do, one "--form\tmeaning" a line.
    std::string usage;
    // Runs the command with the value given ("" for none) and the values of the options that
    // qualify it, by their names; returns the exit code.
    std::function<int(CommandLineApi& commandLine, const std::string& value,
                      const std::map<std::string, std::string>& qualifiers)>
        run;
    // For an option that is no command of its own but qualifies one ("--from" of "--export"):
    // that command's name.
    std::string qualifies = "";
    // For an option whose value is the user's own rather than one of `values`: which values it
    // takes, and how the usage and the messages write such a value ("ГГГГ-ММ-ДД").
    std::function<bool(const std::string& value)> accepts = nullptr;
    std::string valueForm = "";
};

struct ParsedCommandLine {
    // The command to run and its value; null when the command line is wrong.
    const CommandOption* command = nullptr;
    std::string value;
    // The options given that qualify the command, with their values.
    std::map<std::string, std::string> qualifiers;
    // What is wrong with the command line, for the user.
    std::string error;
};

// Reads `arguments` (those after the program path) against `options`. Nothing when the first
// argument is no long option (it does not begin with "--"): the program then starts as usual
// and reads its arguments as it always has ("/hide"; on Linux also the toolkit's own options,
// such as "-platform" or a session manager's "-session"). Otherwise every argument must be an
// option of the table with a value it takes, none given twice; one command at most; a qualifier
// only beside its command.
std::optional<ParsedCommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                                  const std::vector<CommandOption>& options);
