// A time as the registry keeps it: the eight bytes of its double; and the program key's values
// as a machine where the program ran before holds them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Store.h"
#include "platform/headless/MemoryRegistry.h"

inline std::vector<std::uint8_t> Bytes(double value) {
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

inline void StoreProgramKey(MemoryRegistry& registry, bool card, double inet, double all,
                            double now) {
    registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword,
                    {std::uint8_t(card ? 1 : 0), 0, 0, 0});
    registry.SetRaw(kProgramKey, kInetTimeValue, reg::ValueType::Binary, Bytes(inet));
    registry.SetRaw(kProgramKey, kCardAllTimeValue, reg::ValueType::Binary, Bytes(all));
    registry.SetRaw(kProgramKey, kCardNowTimeValue, reg::ValueType::Binary, Bytes(now));
}
