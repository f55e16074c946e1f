// Loading and saving the mode and the counters: the main window's side of the registry.
#include "core/RegistryPaths.h"
#include "forms/frmMain.h"
#include "shell/Autostart.h"

void OpenProgramKey(TRegistry& registry) {
    registry.RootKey = reg::HKEY_LOCAL_MACHINE_ROOT;
    if (!registry.OpenKey(kProgramKey, false)) {
        registry.CreateKey(kProgramKey);
        registry.OpenKey(kProgramKey, false);
    }
}

// The start-up load: first-run set-up, the autostart box, the mode and its layout.
void TformMain::GetProgSetings() {
    TRegistry registry;
    registry.RootKey = reg::HKEY_LOCAL_MACHINE_ROOT;
    if (!registry.KeyExists(kProgramKey)) {
        registry.OpenKey(kRunKey, true);
        registry.WriteString(kAutostartValue, AutostartCommandLine());
        registry.CloseKey();
        registry.CreateKey(kProgramKey);
        registry.CloseKey();
    }
    registry.OpenKey(kRunKey, true);
    CheckBox1.SetChecked(registry.ValueExists(kAutostartValue));
    registry.CloseKey();
    registry.OpenKey(kProgramKey, false);
    if (registry.ValueExists(kCardValue)) {
        FCardMode = registry.ReadBool(kCardValue);
    } else {
        registry.WriteBool(kCardValue, false);
    }
    InternetType(FCardMode);
    registry.CloseKey();
}

TDateTime TformMain::GetRegTime() {
    inetTimeLoaded_ = false;
    TRegistry registry;
    OpenProgramKey(registry);
    TDateTime result = ZeroTime;
    if (registry.ValueExists(kInetTimeValue)) {
        result = registry.ReadFloat(kInetTimeValue);
    } else {
        registry.WriteFloat(kInetTimeValue, ZeroTime);
    }
    registry.CloseKey();
    inetTimeLoaded_ = true;
    return result;
}

void TformMain::GetCardTime() {
    cardNowTimeLoaded_ = false;
    TRegistry registry;
    OpenProgramKey(registry);
    const auto load = [&registry](const std::string& name, TDateTime& field) {
        if (registry.ValueExists(name)) {
            field = registry.ReadFloat(name);
        } else {
            registry.WriteFloat(name, ZeroTime);
            field = ZeroTime;
        }
    };
    load(kCardAllTimeValue, FCardAllTime);
    load(kCardNowTimeValue, FCardNowTime);
    registry.CloseKey();
    cardNowTimeLoaded_ = true;
}

void TformMain::SaveTime(const std::string& name, TDateTime value) {
    TRegistry registry;
    OpenProgramKey(registry);
    registry.WriteFloat(name, value);
    registry.CloseKey();
    saveFailureReported_ = false;
}
