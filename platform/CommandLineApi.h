// What a command given on the command line gets from the platform, before any window system is
// touched and without one: its arguments, the store to read, and the standard output and error.
#pragma once

#include <string>
#include <vector>

#include "platform/RegistryApi.h"
#include "platform/Types.h"

class CommandLineApi {
  public:
    virtual ~CommandLineApi() = default;

    // The arguments after the program path, split by the platform's rules.
    virtual std::vector<std::string> Arguments() = 0;
    // The program's name as the user calls it, for messages and the usage.
    virtual std::string ProgramName() = 0;
    // The program's store for reading only: keys open with read rights alone, and nothing is
    // created, written or tidied up, whether or not the program runs.
    virtual RegistryApi& StoreForReading() = 0;
    // Where the store keeps `key` (a key below HKEY_LOCAL_MACHINE), as the user finds it.
    virtual std::string StoreName(const std::string& key) = 0;
    // Write UTF-8 text, lines ending in "\n", to the standard output or error as the platform
    // shows such text; false when it could not be written. With nowhere to write to (a
    // program started without a console or a redirection) the text is dropped.
    virtual bool WriteOutput(const std::string& text) = 0;
    virtual bool WriteError(const std::string& text) = 0;
    // The local clock now, with the time zone's offset, read without any window system.
    virtual LocalMoment Now() = 0;
    // The time zone's offset from UTC in minutes at any UTC second, by the zone's rules.
    virtual int OffsetMinutesAt(std::int64_t utc) = 0;
};

// The command line of this process; each backend library defines it.
CommandLineApi& PlatformCommandLine();
