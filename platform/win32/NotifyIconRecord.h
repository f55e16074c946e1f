// The shell's first-version notification-area record, filled from the icon's fields.
#pragma once

#include <string>

#include "platform/win32/WinApi.h"

struct NotifyIconFields {
    HWND window = nullptr;
    UINT id = 0;
    UINT flags = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::string tip;
};

// The record's size is that of the first version, which every shell takes; its tip field holds
// 64 characters with the terminator, and a longer tip is cut to fit, never copied past it.
NOTIFYICONDATAW NotifyIconRecord(const NotifyIconFields& fields);
