// The main window's loads and stores: the mode, the counters and the autostart box.
#include "core/Autostart.h"
#include "core/Store.h"
#include "forms/frmMain.h"

// The start-up load: first-start set-up, the autostart box, the mode and its layout.
void TformMain::GetProgSetings() {
    TRegistry registry;
    registry.RootKey = reg::Root::LocalMachine;
    PrepareFirstStart(registry);
    CheckBox1.SetChecked(AutostartEntryExists(registry));
    registry.OpenKey(kProgramKey, false);
    if (const auto card = LoadCardMode(registry))
        FCardMode = *card;
    InternetType(FCardMode);
    registry.CloseKey();
}

TDateTime TformMain::GetRegTime() {
    inetTimeLoaded_ = false;
    TRegistry registry;
    OpenProgramKey(registry);
    const TDateTime result = LoadTime(registry, kInetTimeValue);
    registry.CloseKey();
    inetTimeLoaded_ = true;
    return result;
}

void TformMain::GetCardTime() {
    cardNowTimeLoaded_ = false;
    TRegistry registry;
    OpenProgramKey(registry);
    FCardAllTime = LoadTime(registry, kCardAllTimeValue);
    FCardNowTime = LoadTime(registry, kCardNowTimeValue);
    registry.CloseKey();
    cardNowTimeLoaded_ = true;
}

void TformMain::SaveTime(const std::string& name, TDateTime value) {
    StoreTime(name, value);
    saveFailureReported_ = false;
}

void TformMain::CheckBox1Click(TObject*) {
    StoreAutostart(CheckBox1.Checked());
}
