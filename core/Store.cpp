// Typed reads and writes of the program's values in the registry.
#include "core/Store.h"

#include <cmath>

#include "core/TimeText.h"

void OpenProgramKey(TRegistry& registry) {
    registry.RootKey = reg::Root::LocalMachine;
    if (!registry.OpenKey(kProgramKey, false)) {
        registry.CreateKey(kProgramKey);
        registry.OpenKey(kProgramKey, false);
    }
}

std::optional<bool> LoadCardMode(TRegistry& registry) {
    if (registry.ValueExists(kCardValue))
        return registry.ReadBool(kCardValue);
    StoreCardMode(registry, false);
    return std::nullopt;
}

void StoreCardMode(TRegistry& registry, bool card) {
    registry.WriteBool(kCardValue, card);
}

TDateTime LoadTime(TRegistry& registry, const std::string& name) {
    if (!registry.ValueExists(name)) {
        StoreTime(registry, name, ZeroTime);
        return ZeroTime;
    }
    const TDateTime value = registry.ReadFloat(name);
    // A counter that is not a number would never count again: treat it as unreadable.
    if (!std::isfinite(value))
        throw ERegistryException(FormatMessage1(SInvalidRegType, name));
    return value;
}

void StoreTime(TRegistry& registry, const std::string& name, TDateTime value) {
    registry.WriteFloat(name, value);
}

void StoreTime(const std::string& name, TDateTime value) {
    TRegistry registry;
    OpenProgramKey(registry);
    StoreTime(registry, name, value);
    registry.CloseKey();
}
