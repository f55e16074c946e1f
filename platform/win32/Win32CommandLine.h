// The command line of Sekundar.exe: its arguments, the registry opened for reading only, and the
// standard output and error: a redirection when there is one, else the console it was started
// from. Touches no window.
#pragma once

#include <string>
#include <vector>

#include "platform/CommandLineApi.h"
#include "platform/win32/LocalClock.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/WinApi.h"

// The process's arguments after the program path, split by the platform's rules.
std::vector<std::string> ProcessArguments();
// The full path of the program's executable.
std::string ProgramPath();

class Win32CommandLine : public CommandLineApi {
  public:
    Win32CommandLine() = default;
    ~Win32CommandLine() override;
    Win32CommandLine(const Win32CommandLine&) = delete;
    Win32CommandLine& operator=(const Win32CommandLine&) = delete;

    std::vector<std::string> Arguments() override { return ProcessArguments(); }
    std::string ProgramName() override;
    RegistryApi& StoreForReading() override { return registry_; }
    std::string StoreName(const std::string& key) override;
    bool WriteOutput(const std::string& text) override;
    bool WriteError(const std::string& text) override;
    LocalMoment Now() override { return ClockNow(); }
    int OffsetMinutesAt(std::int64_t utc) override { return ClockOffsetAt(utc); }

  private:
    bool Write(DWORD standardHandle, const std::string& text);
    // The console of the process that started this one, attached once; null without one.
    HANDLE ParentConsole();

    Win32Registry registry_;
    bool consoleSought_ = false;
    HANDLE console_ = nullptr;
};
