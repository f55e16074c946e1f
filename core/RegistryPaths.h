// Where the program keeps its state in the registry, and the standard way to reach it.
#pragma once

#include <string>

#include "core/TimeText.h"
#include "platform/Registry.h"

inline const std::string kProgramKey = "Software\\Sekundar";
inline const std::string kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline const std::string kAutostartValue = "Sekundar";

inline const std::string kCardValue = "Card";
inline const std::string kInetTimeValue = "InetTime";
inline const std::string kCardAllTimeValue = "CardAllTime";
inline const std::string kCardNowTimeValue = "CardNowTime";

// Roots the accessor at HKEY_LOCAL_MACHINE and opens the program key, creating it when it
// cannot be opened.
void OpenProgramKey(TRegistry& registry);
