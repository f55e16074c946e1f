// The program's launch at login, through the platform's service.
#include "core/Autostart.h"

#include "core/Store.h"
#include "platform/Application.h"
#include "platform/Backend.h"

std::string AutostartCommandLine() {
    return "\"" + Application.ExeName() + "\" /hide";
}

bool AutostartEntryExists() {
    return Platform().StartAtLogin().IsOn();
}

void StoreAutostart(bool enabled) {
    if (enabled) {
        // The entry must reach the disk before a crash or a log-off.
        Platform().StartAtLogin().TurnOn(AutostartCommandLine(), true);
    } else {
        Platform().StartAtLogin().TurnOff();
    }
}

void PrepareFirstStart(TRegistry& registry) {
    if (registry.KeyExists(kProgramKey))
        return;
    Platform().StartAtLogin().TurnOn(AutostartCommandLine(), false);
    registry.CreateKey(kProgramKey);
    registry.CloseKey();
}
