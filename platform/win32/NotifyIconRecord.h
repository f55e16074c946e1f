// The shell's notification-area records, filled from the icon's fields: the first version for
// the icon itself, a later one for its balloons.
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

struct BalloonFields {
    HWND window = nullptr;
    UINT id = 0;
    std::string title;
    std::string text;
    HICON icon = nullptr;  // the balloon's own icon
};

enum class BalloonRecordKind {
    // Windows Vista and later: the whole record, with the balloon's own icon.
    WithOwnIcon,
    // Windows 2000 and XP: the record of their balloons, with the information icon.
    WithInformationIcon,
};

// A change of the icon that shows a balloon (NIF_INFO alone: the tip stays). The title and the
// text are cut to their fields (63 and 255 characters with the terminator after them).
NOTIFYICONDATAW BalloonRecord(const BalloonFields& fields, BalloonRecordKind kind);
