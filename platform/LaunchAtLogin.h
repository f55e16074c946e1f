// Launch at login: whether the program starts when the user logs in, turned on or off.
#pragma once

#include <string>

class LaunchAtLogin {
  public:
    virtual ~LaunchAtLogin() = default;

    // Whether the entry exists; one that cannot be read counts as off.
    virtual bool IsOn() = 0;
    // Whether an entry exists that the user's desktop switched off: it stays, but does not run.
    virtual bool SwitchedOff() = 0;
    // Whether the entry is kept in the program's own store: a failed write of it then means
    // that the store cannot be written either. An entry kept apart fails on its own.
    virtual bool KeptInStore() const = 0;
    // Makes the entry run `commandLine` (the program in double quotes, then its arguments).
    // With `flush` it has reached the disk on return. A failure raises ERegistryException
    // "Failed to set data for 'Sekundar'".
    virtual void TurnOn(const std::string& commandLine, bool flush) = 0;
    // Removes the entry, on disk at once; an entry that cannot be removed stays, silently.
    virtual void TurnOff() = 0;
};

// Launch at login on the platform this program runs on; each backend library defines it.
LaunchAtLogin& PlatformLaunchAtLogin();
