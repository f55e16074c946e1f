// Launch at login as a registry value: each call opens the key, acts and closes it.
#include "platform/RegistryLaunchAtLogin.h"

#include "platform/Registry.h"

RegistryLaunchAtLogin::RegistryLaunchAtLogin(RegistryApi& registry, std::string key,
                                             std::string valueName)
    : registry_(registry), key_(std::move(key)), valueName_(std::move(valueName)) {}

bool RegistryLaunchAtLogin::IsOn() {
    TRegistry registry(registry_);
    registry.RootKey = reg::Root::LocalMachine;
    registry.OpenKey(key_, true);
    const bool exists = registry.ValueExists(valueName_);
    registry.CloseKey();
    return exists;
}

void RegistryLaunchAtLogin::TurnOn(const std::string& commandLine, bool flush) {
    TRegistry registry(registry_);
    registry.RootKey = reg::Root::LocalMachine;
    registry.LazyWrite = !flush;
    registry.OpenKey(key_, true);
    registry.WriteString(valueName_, commandLine);
    registry.CloseKey();
}

void RegistryLaunchAtLogin::TurnOff() {
    TRegistry registry(registry_);
    registry.RootKey = reg::Root::LocalMachine;
    registry.LazyWrite = false;  // the removal must reach the disk before a crash or a log-off
    registry.OpenKey(key_, true);
    registry.DeleteValue(valueName_);
    registry.CloseKey();
}
