// Where the program keeps its state in the registry, and typed reads and writes of its values.
#pragma once

#include <optional>
#include <string>

#include "platform/Registry.h"
#include "platform/Types.h"

inline const std::string kProgramKey = "Software\\Sekundar";

inline const std::string kCardValue = "Card";
inline const std::string kInetTimeValue = "InetTime";
inline const std::string kCardAllTimeValue = "CardAllTime";
inline const std::string kCardNowTimeValue = "CardNowTime";

// Roots the accessor at HKEY_LOCAL_MACHINE and opens the program key, creating it when it
// cannot be opened.
void OpenProgramKey(TRegistry& registry);

// The mode stored in the open program key (true: card). A missing one is stored as the
// per-second mode, and none is returned. A DWORD of another size than four bytes raises
// ERegistryException "Invalid data type for '%s'", as a value of the wrong type does.
std::optional<bool> LoadCardMode(TRegistry& registry);
// The same without storing anything: none when the mode is missing.
std::optional<bool> ReadCardMode(TRegistry& registry);
void StoreCardMode(TRegistry& registry, bool card);

// A time stored in the open program key; a missing one is stored as 0. A stored value that is
// not a finite number, or is below zero, is no time: it raises ERegistryException "Invalid data
// type for '%s'", as a value of the wrong type does, and stays as it is.
TDateTime LoadTime(TRegistry& registry, const std::string& name);
// The same without storing anything: none when the time is missing.
std::optional<TDateTime> ReadTime(TRegistry& registry, const std::string& name);
void StoreTime(TRegistry& registry, const std::string& name, TDateTime value);
// The same through a key opened and closed for this one write.
void StoreTime(const std::string& name, TDateTime value);
