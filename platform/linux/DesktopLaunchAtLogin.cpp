// Launch at login as the desktop file: turned on by writing it, off by removing it.
#include "platform/linux/DesktopLaunchAtLogin.h"

#include <algorithm>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Registry.h"

namespace {

// The program stands in quotes up to the last quote, so that a path may hold quotes itself;
// the arguments after it hold none and are separated by spaces.
std::vector<std::string> CommandLineArguments(const std::string& commandLine) {
    std::vector<std::string> arguments;
    std::size_t rest = 0;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const auto close = commandLine.rfind('"');
        if (close == 0)
            return {};
        arguments.push_back(commandLine.substr(1, close - 1));
        rest = close + 1;
    } else {
        rest = std::min(commandLine.find(' '), commandLine.size());
        arguments.push_back(commandLine.substr(0, rest));
    }
    std::string argument;
    for (const char c : commandLine.substr(rest) + ' ') {
        if (c != ' ') {
            argument += c;
        } else if (!argument.empty()) {
            arguments.push_back(argument);
            argument.clear();
        }
    }
    if (arguments.front().empty())
        return {};
    return arguments;
}

}  // namespace

DesktopLaunchAtLogin::DesktopLaunchAtLogin(std::string desktopFilePath)
    : file_(std::move(desktopFilePath)) {}

bool DesktopLaunchAtLogin::IsOn() {
    std::vector<std::string> arguments;
    return file_.Read(arguments) == AutostartFile::Result::Ok;
}

bool DesktopLaunchAtLogin::SwitchedOff() {
    return file_.SwitchedOff();
}

void DesktopLaunchAtLogin::TurnOn(const std::string& commandLine, bool) {
    const auto arguments = CommandLineArguments(commandLine);
    if (arguments.empty() || !file_.Write(arguments))
        throw ERegistryException(FormatMessage1(SRegSetDataFailed, "Sekundar"));
}

void DesktopLaunchAtLogin::TurnOff() {
    file_.Remove();
}
