// The Windows headers as the backend uses them, without the names that clash with ours.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <wininet.h>

// The window interface has a member of this name; the backend calls the wide functions
// explicitly, so the A/W macros only get in the way.
#undef MessageBox
