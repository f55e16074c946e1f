// Showing the counters in the main window's labels and in the tray tooltip.
#include "core/TimeText.h"
#include "forms/frmMain.h"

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
