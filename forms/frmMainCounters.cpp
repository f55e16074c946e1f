// The main window's counters: the connection probe, the tick, showing the counters, the reset.
#include "core/Connection.h"
#include "core/Counters.h"
#include "core/Store.h"
#include "core/TimeText.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/ConnectionApi.h"

void TformMain::ShowTime(TDateTime value) {
    Label1.SetCaption("Время работы в Интернете: " + TimeText(value));
    ModifyTip(Label1.Caption());
}

void TformMain::ShowCardTime() {
    Label5.SetCaption(TimeText(FCardAllTime));
    Label6.SetCaption(TimeText(FCardNowTime));
    Label7.SetCaption(TimeText(FCardAllTime - FCardNowTime));
    ModifyTip(CardText(Label5.Caption(), Label6.Caption(), Label7.Caption()));
}

bool TformMain::IsConnected() {
    ConnectionState state;
    if (!PlatformConnection().QueryConnectionState(state))
        return false;
    return CountsAsOnline(state);
}

void TformMain::Timer1Timer(TObject*) {
    const bool online = IsConnected();
    if (FCardMode) {
        if (!cardNowTimeLoaded_)
            return;
        if (CardUsedUp(FCardAllTime, FCardNowTime))
            Label9.SetVisible(!Label9.Visible());
        if (!online)
            return;
        FCardNowTime = CardStep(FCardAllTime, FCardNowTime);
        ShowCardTime();
        SaveTickCounter(kCardNowTimeValue, FCardNowTime);
        return;
    }
    if (!online || !inetTimeLoaded_)
        return;
    FInetTime = AddSecond(FInetTime);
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
