// The program's launch at login, through the platform's service.
#include "core/Autostart.h"

#include "core/Store.h"
#include "platform/Application.h"
#include "platform/LaunchAtLogin.h"

std::string AutostartCommandLine() {
    return "\"" + Application.ExeName() + "\" /hide";
}

bool AutostartEntryExists() {
    return PlatformLaunchAtLogin().IsOn();
}

bool AutostartKeptInStore() {
    return PlatformLaunchAtLogin().KeptInStore();
}

void StoreAutostart(bool enabled) {
    if (enabled) {
        // The entry must reach the disk before a crash or a log-off.
        PlatformLaunchAtLogin().TurnOn(AutostartCommandLine(), true);
    } else {
        PlatformLaunchAtLogin().TurnOff();
    }
}

bool IsFirstStart(TRegistry& registry) {
    return !registry.KeyExists(kProgramKey);
}

void StoreFirstStartAutostart() {
    if (PlatformLaunchAtLogin().SwitchedOff())
        return;
    PlatformLaunchAtLogin().TurnOn(AutostartCommandLine(), false);
}
