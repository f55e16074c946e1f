// The headless command line: arguments that the test sets, the in-memory registry to read, and
// the standard output and error kept as text.
#pragma once

#include <string>
#include <vector>

#include "platform/CommandLineApi.h"

class HeadlessCommandLine : public CommandLineApi {
  public:
    // Back to no arguments, empty outputs, writes that succeed.
    void Reset();

    // --- script ---
    std::vector<std::string> arguments;
    std::string programName = "sekundar";
    // The standard output cannot be written (a full disk, a closed pipe).
    bool outputFails = false;

    // --- records ---
    std::string output;
    std::string error;

    // --- the platform's interface ---
    std::vector<std::string> Arguments() override { return arguments; }
    std::string ProgramName() override { return programName; }
    RegistryApi& StoreForReading() override;
    std::string StoreName(const std::string& key) override;
    bool WriteOutput(const std::string& text) override;
    bool WriteError(const std::string& text) override;
    // The headless backend's clock, as the program sees it.
    LocalMoment Now() override;
    // The headless backend's time zone.
    int OffsetMinutesAt(std::int64_t utc) override;
};

HeadlessCommandLine& HeadlessCommands();
