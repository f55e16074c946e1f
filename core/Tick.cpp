// The once-a-second tick, the connection probe and the reset.
#include "core/Connection.h"
#include "core/RegistryPaths.h"
#include "core/TimeText.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/Backend.h"

bool TformMain::IsConnected() {
    ConnectionState state;
    if (!Platform().QueryConnectionState(state))
        return false;
    return CountsAsOnline(state);
}

void TformMain::Timer1Timer(TObject*) {
    const bool online = IsConnected();
    if (FCardMode) {
        if (!cardNowTimeLoaded_)
            return;
        const bool usedUp = FCardNowTime >= FCardAllTime;
        if (usedUp)
            Label9.SetVisible(!Label9.Visible());
        if (!online)
            return;
        if (!usedUp)
            FCardNowTime = FCardNowTime + OneSecond;
        ShowCardTime();
        SaveTickCounter(kCardNowTimeValue, FCardNowTime);
        return;
    }
    if (!online || !inetTimeLoaded_)
        return;
    FInetTime = FInetTime + OneSecond;
    if (!SaveTickCounter(kInetTimeValue, FInetTime))
        return;
    ShowTime(FInetTime);
}

// A save that keeps failing is reported at the first failure only; later ticks of the same
// streak end quietly, so the user is not flooded with one box a second.
bool TformMain::SaveTickCounter(const std::string& name, TDateTime value) {
    try {
        SaveTime(name, value);
    } catch (const ERegistryException&) {
        if (saveFailureReported_)
            return false;
        saveFailureReported_ = true;
        throw;
    }
    return true;
}

void TformMain::Button1Click(TObject*) {
    const TMsgBoxAnswer answer =
        Application.MessageBox("Вы действительно хотите обнулить счетчик времени в Интернете ?",
                               "Вопрос", TMsgBoxKind::Question);
    if (answer != TMsgBoxAnswer::Yes)
        return;
    if (FCardMode) {
        SaveTime(kCardNowTimeValue, ZeroTime);
        GetCardTime();
        ShowCardTime();
        Label9.Hide();
    } else {
        SaveTime(kInetTimeValue, ZeroTime);
        FInetTime = GetRegTime();
        ShowTime(FInetTime);
    }
}
