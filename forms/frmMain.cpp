// The main window's form: its controls, its two layouts and its window handlers.
#include "forms/frmMain.h"

#include "forms/UnitSetings.h"
#include "forms/UnitStats.h"
#include "forms/background.h"
#include "platform/Application.h"
#include "platform/SysUtils.h"

// The autostart check box names when the program starts: with Windows, or at the login to a
// Linux desktop. The build sets it.
#ifndef SEKUNDAR_AUTOSTART_TEXT
#define SEKUNDAR_AUTOSTART_TEXT "Запускать при старте Windows"
#endif

TformMain* formMain = nullptr;

namespace {

// How much the card layout grows below its buttons for the statistics' button: its height and
// the gap between rows of buttons.
constexpr int kCardStatisticsRow = 32;

}  // namespace

TformMain::TformMain()
    : TForm(kMainWindowClass, kMainWindowTitle, 241, 119, 392, 111, false,
            TPosition::poDesktopCenter),
      Button1(this, 8, 80, 89, 25, "Обнулить"),
      Button2(this, 104, 80, 89, 25, "Закрыть"),
      Label1(this, 8, 16, 142, 13, "Время работы в Интернете:"),
      Button3(this, 296, 80, 89, 25, "О программе"),
      N1("Открыть"),
      N2("Обнулить"),
      N3("Выход"),
      N4("О программе"),
      CheckBox1(this, 8, 48, 201, 17, SEKUNDAR_AUTOSTART_TEXT),
      Button4(this, 200, 80, 89, 25, "Настройка"),
      N5("Настойка"),
      Panel1(this, 128, 8, 193, 65),
      Label2(&Panel1, 16, 8, 94, 13, "Всего на карточке"),
      Label3(&Panel1, 16, 24, 87, 13, "Прошло времени"),
      Label4(&Panel1, 16, 40, 96, 13, "Осталось времени"),
      Label5(&Panel1, 125, 8, 36, 13, "0:00:00"),
      Label6(&Panel1, 125, 24, 36, 13, "0:00:00"),
      Label7(&Panel1, 125, 40, 36, 13, "0:00:00"),
      Label8(this, 216, 8, 150, 52,
             "Для установки параметров карточки нажмите на кнопку \"Настройка\", где "
             "встановите время карточки."),
      Label9(this, 208, 72, 165, 13, "Время на карточке закончилось"),
      TrayIcon(*this),
      Button5(this, 296, 44, 89, 25, "Статистика"),
      N6("Статистика") {
    Button1.TabOrder = 0;
    Button2.TabOrder = 1;
    Button2.Cancel = true;
    Button3.TabOrder = 2;
    CheckBox1.TabOrder = 3;
    Button4.TabOrder = 4;
    Panel1.TabOrder = 5;
    Button5.TabOrder = 6;
    Panel1.SetVisible(false);
    Label8.WordWrap = true;
    Label9.SetFont({clRed, false});
    Label9.SetVisible(false);

    for (TMenuItem* item : {&N1, &N5, &N6, &N2, &N4, &N3})
        PopupMenu.Add(*item);
    PopupMenu.Owner = this;
    TrayIcon.SetPopupMenu(PopupMenu);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    Button1.OnClick = [this](TObject* s) { Button1Click(s); };
    Button1.OnKeyDown = [this](TObject* s, TKey& k, TShiftState sh) { Button1KeyDown(s, k, sh); };
    Button2.OnClick = [this](TObject* s) { Button2Click(s); };
    Button3.OnClick = [this](TObject* s) { Button3Click(s); };
    Button4.OnClick = [this](TObject* s) { Button4Click(s); };
    CheckBox1.OnClick = [this](TObject* s) { CheckBox1Click(s); };
    Timer1.OnTimer = [this](TObject* s) { Timer1Timer(s); };
    PopupMenu.OnPopup = [this](TObject* s) { PopupMenuPopup(s); };
    N1.OnClick = [this](TObject* s) { N1Click(s); };
    N2.OnClick = [this](TObject* s) { Button1Click(s); };
    N3.OnClick = [this](TObject* s) { N3Click(s); };
    N4.OnClick = [this](TObject* s) { N4Click(s); };
    N5.OnClick = [this](TObject* s) { N5Click(s); };
    Button5.OnClick = [this](TObject* s) { Button5Click(s); };
    N6.OnClick = [this](TObject* s) { N6Click(s); };
    TrayIcon.OnActivate = [this](TObject*) { TrayIconMessage(TTrayIconAction::Activate); };
    TrayIcon.OnMenuRequest = [this](TObject*) { TrayIconMessage(TTrayIconAction::MenuRequest); };
    TrayIcon.OnNotificationClick = [this](TObject*) {
        TrayIconMessage(TTrayIconAction::NotificationClick);
    };

    Meter.OnInetTimeChanged = [this] { ShowTime(Meter.FInetTime); };
    Meter.OnCardTimeChanged = [this] { ShowCardTime(); };
    Meter.OnNotice = [this](bool shown) { Label9.SetVisible(shown); };
    Meter.OnModeLoaded = [this](bool card) { InternetType(card); };
    Meter.OnLaunchAtLogin = [this](bool on) { CheckBox1.SetChecked(on); };
    Meter.OnCardWarning = [this](const std::string& text) {
        TrayIcon.ShowNotification(Application.Title, text);
    };
}

void TformMain::FormCreate(TObject* sender) {
    AddIcon();
    if (ParamStr(1) == "/hide")
        Application.ShowMainForm = false;
    GetProgSetings();
    GetRegTime();
    GetCardTime();
    ShowCardTime();
    ShowTime(Meter.FInetTime);
    if (CheckBox1.Checked())
        CheckBox1Click(sender);
}

void TformMain::FormShow(TObject*) {
    formMain->BringToFront();
}

void TformMain::InternetType(bool card) {
    const int buttonTop = card ? 104 : 80;
    if (card) {
        Panel1.SetVisible(true);
        Panel1.SetBounds(8, 8, Panel1.Width(), Panel1.Height());
        CheckBox1.SetTop(80);
        SetBounds(Left(), Top(), Width(), 170 + kCardStatisticsRow);
    } else {
        Label1.SetVisible(true);
        CheckBox1.SetTop(48);
        SetBounds(Left(), Top(), Width(), 145);
    }
    for (TButton* button : {&Button1, &Button2, &Button3, &Button4})
        button->SetTop(buttonTop);
    if (card) {
        Label1.SetVisible(false);
        Label8.SetVisible(true);
    } else {
        Panel1.SetVisible(false);
        Label8.SetVisible(false);
        Label9.SetVisible(false);
    }
    // The statistics' button: right of the check box; the card layout has no place left for a
    // whole button, so it gets a row of its own below the others, under "О программе".
    Button5.SetBounds(296, card ? buttonTop + kCardStatisticsRow : 44, 89, 25);
}

void TformMain::Button2Click(TObject*) {
    Hide();
}

// Alt+F4 on "Обнулить" hides instead of closing.
void TformMain::Button1KeyDown(TObject*, TKey& key, TShiftState shift) {
    if ((shift & ssAlt) == 0 || key != TKey::F4)
        return;
    key = TKey::None;
    Hide();
}

void TformMain::Button3Click(TObject*) {
    frmAbout->ShowModal();
}

void TformMain::Button4Click(TObject*) {
    frmSetings->ShowModal();
}

void TformMain::N4Click(TObject*) {
    frmAbout->Show();
}

void TformMain::N5Click(TObject*) {
    frmSetings->ShowModal();
}

void TformMain::Button5Click(TObject*) {
    frmStats->Show();
}

void TformMain::N6Click(TObject*) {
    frmStats->Show();
}
