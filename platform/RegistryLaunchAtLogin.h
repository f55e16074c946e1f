// Launch at login kept as a string value of a registry key below HKEY_LOCAL_MACHINE; the backend
// names the key.
#pragma once

#include <string>

#include "platform/LaunchAtLogin.h"
#include "platform/RegistryApi.h"

class RegistryLaunchAtLogin : public LaunchAtLogin {
  public:
    RegistryLaunchAtLogin(RegistryApi& registry, std::string key, std::string valueName);

    // The key is opened with full access, created when missing; one that cannot be opened so
    // reads as off, fails TurnOn and leaves TurnOff silent.
    bool IsOn() override;
    // A value is either there or not; none is kept switched off.
    bool SwitchedOff() override { return false; }
    // The key is beside the program's key, below HKEY_LOCAL_MACHINE.
    bool KeptInStore() const override { return true; }
    void TurnOn(const std::string& commandLine, bool flush) override;
    void TurnOff() override;

  private:
    RegistryApi& registry_;
    std::string key_;
    std::string valueName_;
};
