// Launch at login on Windows: HKLM\Software\Microsoft\Windows\CurrentVersion\Run, "Sekundar".
#include "platform/win32/RunKeyLaunchAtLogin.h"

RunKeyLaunchAtLogin::RunKeyLaunchAtLogin(RegistryApi& registry)
    : RegistryLaunchAtLogin(registry, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                            "Sekundar") {}
