// Launch at login on Windows: the value "Sekundar" of the machine's Run key.
#pragma once

#include "platform/RegistryLaunchAtLogin.h"

class RunKeyLaunchAtLogin : public RegistryLaunchAtLogin {
  public:
    explicit RunKeyLaunchAtLogin(RegistryApi& registry);
};
