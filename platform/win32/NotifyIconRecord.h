// The shell's first-version notification-area record, filled from the toolkit's description.
#pragma once

#include "platform/win32/WinApi.h"

// The record's size is that of the first version, which every shell takes; its tip field holds
// 64 characters with the terminator, and a longer tip is cut to fit, never copied past it.
NOTIFYICONDATAW NotifyIconRecord(const NotifyIconData& data);
