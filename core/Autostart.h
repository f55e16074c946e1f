// The autostart entry in the machine's Run key, and the program's first start on a machine.
#pragma once

#include <string>

#include "platform/Registry.h"

// A double quote, the executable's full path, a double quote, a blank and "/hide".
std::string AutostartCommandLine();

// Whether the entry exists; the accessor must be rooted at HKEY_LOCAL_MACHINE.
bool AutostartEntryExists(TRegistry& registry);
// Writes the entry (or deletes it) and puts it on disk at once.
void StoreAutostart(bool enabled);
// On a machine without the program key: writes the entry, then creates the empty key. The
// accessor must be rooted at HKEY_LOCAL_MACHINE.
void PrepareFirstStart(TRegistry& registry);
