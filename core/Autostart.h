// The program's launch at login: its command line, and the program's first start on a machine.
#pragma once

#include <string>

#include "platform/Registry.h"

// A double quote, the executable's full path, a double quote, a blank and "/hide".
std::string AutostartCommandLine();

// Whether the program starts at login.
bool AutostartEntryExists();
// Turns the launch at login on (or off) and puts it on disk at once.
void StoreAutostart(bool enabled);
// On a machine without the program key: turns the launch at login on, then creates the empty
// key. The accessor must be rooted at HKEY_LOCAL_MACHINE.
void PrepareFirstStart(TRegistry& registry);
