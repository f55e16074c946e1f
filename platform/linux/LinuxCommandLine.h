// The command line of the Linux program: argv, the store opened for reading only, and the
// standard output and error file descriptors. Needs no display and no application object.
#pragma once

#include <string>
#include <vector>

#include "platform/CommandLineApi.h"
#include "platform/linux/LocalClock.h"
#include "platform/linux/store/SqliteRegistry.h"

class LinuxCommandLine : public CommandLineApi {
  public:
    // The arguments of main(); the store is the program's one, at its XDG path.
    LinuxCommandLine(int argc, char** argv);

    std::vector<std::string> Arguments() override { return arguments_; }
    std::string ProgramName() override { return programName_; }
    RegistryApi& StoreForReading() override { return store_; }
    std::string StoreName(const std::string& key) override;
    bool WriteOutput(const std::string& text) override;
    bool WriteError(const std::string& text) override;
    LocalMoment Now() override { return ClockNow(); }
    int OffsetMinutesAt(std::int64_t utc) override { return ClockOffsetAt(utc); }

  private:
    std::vector<std::string> arguments_;
    std::string programName_;
    std::string databasePath_;
    SqliteRegistry store_;
};
