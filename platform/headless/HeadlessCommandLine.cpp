// The headless command line over the headless backend's registry.
#include "platform/headless/HeadlessCommandLine.h"

#include "platform/headless/HeadlessBackend.h"

HeadlessCommandLine& HeadlessCommands() {
    static HeadlessCommandLine commandLine;
    return commandLine;
}

CommandLineApi& PlatformCommandLine() {
    return HeadlessCommands();
}

void HeadlessCommandLine::Reset() {
    arguments.clear();
    programName = "sekundar";
    outputFails = false;
    output.clear();
    error.clear();
}

RegistryApi& HeadlessCommandLine::StoreForReading() {
    return Headless().registry;
}

std::string HeadlessCommandLine::StoreName(const std::string& key) {
    return "HKEY_LOCAL_MACHINE\\" + key;
}

bool HeadlessCommandLine::WriteOutput(const std::string& text) {
    if (outputFails)
        return false;
    output += text;
    return true;
}

LocalMoment HeadlessCommandLine::Now() {
    return Headless().clock;
}

int HeadlessCommandLine::OffsetMinutesAt(std::int64_t utc) {
    return Headless().OffsetMinutesAt(utc);
}

bool HeadlessCommandLine::WriteError(const std::string& text) {
    error += text;
    return true;
}
