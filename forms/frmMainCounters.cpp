// The main window's counters: the connection probe, the tick, the loads and stores through the
// meter, showing the counters, the reset and the autostart box.
#include "core/Connection.h"
#include "core/TimeText.h"
#include "forms/frmMain.h"
#include "platform/Application.h"
#include "platform/ConnectionApi.h"

void TformMain::GetProgSetings() {
    Meter.LoadSettings();
}

TDateTime TformMain::GetRegTime() {
    Meter.LoadInetTime();
    return Meter.FInetTime;
}

void TformMain::GetCardTime() {
    Meter.LoadCardTime();
}

void TformMain::SaveTime(const std::string& name, TDateTime value) {
    Meter.SaveTime(name, value);
}

void TformMain::ShowTime(TDateTime value) {
    Label1.SetCaption("Время работы в Интернете: " + TimeText(value));
    ModifyTip(Label1.Caption());
}

void TformMain::ShowCardTime() {
    Label5.SetCaption(TimeText(Meter.FCardAllTime));
    Label6.SetCaption(TimeText(Meter.FCardNowTime));
    Label7.SetCaption(TimeText(Meter.FCardAllTime - Meter.FCardNowTime));
    ModifyTip(CardText(Label5.Caption(), Label6.Caption(), Label7.Caption()));
}

bool TformMain::IsConnected() {
    ConnectionState state;
    if (!PlatformConnection().QueryConnectionState(state))
        return false;
    return CountsAsOnline(state);
}

void TformMain::Timer1Timer(TObject*) {
    Meter.Tick(IsConnected());
}

void TformMain::Button1Click(TObject*) {
    const TMsgBoxAnswer answer =
        Application.MessageBox("Вы действительно хотите обнулить счетчик времени в Интернете ?",
                               "Вопрос", TMsgBoxKind::Question);
    if (answer != TMsgBoxAnswer::Yes)
        return;
    Meter.Reset();
}

void TformMain::CheckBox1Click(TObject*) {
    Meter.SetLaunchAtLogin(CheckBox1.Checked());
}
