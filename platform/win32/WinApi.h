// The Windows headers as the backend uses them, without the names that clash with ours.
#pragma once

// The neutral headers spell some of the registry's rights by their Windows names; they must be
// read before <windows.h> turns those names into macros.
#include "platform/Backend.h"
#include "platform/Registry.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <wininet.h>

// The backend interface has a member of this name; the backend calls the wide functions
// explicitly, so the A/W macros only get in the way.
#undef MessageBox
