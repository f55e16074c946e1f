// Typed reads and writes of the program's values in the registry.
#include "core/Store.h"

#include <cmath>
#include <cstdint>

#include "core/TimeText.h"

void OpenProgramKey(TRegistry& registry) {
    registry.RootKey = reg::Root::LocalMachine;
    if (!registry.OpenKey(kProgramKey, false)) {
        registry.CreateKey(kProgramKey);
        registry.OpenKey(kProgramKey, false);
    }
}

std::optional<bool> LoadCardMode(TRegistry& registry) {
    const auto mode = ReadCardMode(registry);
    if (!mode)
        StoreCardMode(registry, false);
    return mode;
}

std::optional<bool> ReadCardMode(TRegistry& registry) {
    if (!registry.ValueExists(kCardValue))
        return std::nullopt;
    const bool card = registry.ReadBool(kCardValue);
    // The accessor reads a DWORD shorter than four bytes as well; such a value was not written
    // by the program, and its mode would be a guess.
    if (registry.GetDataSize(kCardValue) != sizeof(std::uint32_t))
        throw ERegistryException(FormatMessage1(SInvalidRegType, kCardValue));
    return card;
}

void StoreCardMode(TRegistry& registry, bool card) {
    registry.WriteBool(kCardValue, card);
}

TDateTime LoadTime(TRegistry& registry, const std::string& name) {
    if (const auto value = ReadTime(registry, name))
        return *value;
    StoreTime(registry, name, ZeroTime);
    return ZeroTime;
}

std::optional<TDateTime> ReadTime(TRegistry& registry, const std::string& name) {
    if (!registry.ValueExists(name))
        return std::nullopt;
    const TDateTime value = registry.ReadFloat(name);
    // A counter that is not a number would never count again, and one below zero is no time
    // that the program counts or the settings dialog stores: treat either as unreadable.
    if (!std::isfinite(value) || value < 0)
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
