// The autostart entry in the machine's Run key.
#include "core/Autostart.h"

#include "core/Store.h"
#include "platform/Application.h"

std::string AutostartCommandLine() {
    return "\"" + Application.ExeName() + "\" /hide";
}

bool AutostartEntryExists(TRegistry& registry) {
    registry.OpenKey(kRunKey, true);
    const bool exists = registry.ValueExists(kAutostartValue);
    registry.CloseKey();
    return exists;
}

void StoreAutostart(bool enabled) {
    TRegistry registry;
    registry.RootKey = reg::Root::LocalMachine;
    registry.LazyWrite = false;  // the entry must reach the disk before a crash or a log-off
    registry.OpenKey(kRunKey, true);
    if (enabled) {
        registry.WriteString(kAutostartValue, AutostartCommandLine());
    } else {
        registry.DeleteValue(kAutostartValue);
    }
    registry.CloseKey();
}

void PrepareFirstStart(TRegistry& registry) {
    if (registry.KeyExists(kProgramKey))
        return;
    registry.OpenKey(kRunKey, true);
    registry.WriteString(kAutostartValue, AutostartCommandLine());
    registry.CloseKey();
    registry.CreateKey(kProgramKey);
    registry.CloseKey();
}
