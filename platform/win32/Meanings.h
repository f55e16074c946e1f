// The Win32 numbers behind the toolkit's meanings: connection flags, message box flags, answers.
#pragma once

#include "platform/Types.h"
#include "platform/win32/WinApi.h"

// What InternetGetConnectedState's flags report.
ConnectionState ConnectionStateOf(DWORD flags);
// MessageBoxW's flags for a kind of box, and the meaning of the button it returns.
UINT MessageBoxFlags(TMsgBoxKind kind);
TMsgBoxAnswer MessageBoxAnswer(int button);
