// The yardsticks' "/hide" argument, read as Sekundar's autostart passes it.
#pragma once

#include <windows.h>

#include <shellapi.h>

// "/hide" as the first argument keeps the window hidden, as Sekundar's autostart does.
inline bool StartsHidden() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool hidden = arguments != nullptr && count > 1 && lstrcmpW(arguments[1], L"/hide") == 0;
    LocalFree(arguments);
    return hidden;
}
