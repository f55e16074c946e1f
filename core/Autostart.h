// The program's launch at login: its command line, and the program's first start on a machine.
#pragma once

#include <string>

#include "platform/Registry.h"

// A double quote, the executable's full path, a double quote, a blank and "/hide".
std::string AutostartCommandLine();

// Whether the program starts at login.
bool AutostartEntryExists();
// Whether the launch at login is kept in the program's store, so that a failed write of it is
// a failure of the store.
bool AutostartKeptInStore();
// Turns the launch at login on (or off) and puts it on disk at once.
void StoreAutostart(bool enabled);
// Whether this is the program's first start on the machine: the program key is missing or
// cannot be read. The accessor must be rooted at HKEY_LOCAL_MACHINE.
bool IsFirstStart(TRegistry& registry);
// The first start's launch at login: turned on, not flushed. An entry that the user's desktop
// switched off stays off.
void StoreFirstStartAutostart();
