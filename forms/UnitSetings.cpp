// The settings dialog: its controls, its panel layouts, and reading and storing the settings.
#include "forms/UnitSetings.h"

TfrmSetings* frmSetings = nullptr;

TfrmSetings::TfrmSetings()
    : TForm("TfrmSetings", "Настройка программы", 99, 127, 521, 200, true, TPosition::poDesigned),
      GroupBox1(this, 8, 8, 157, 57, "Вид подключения"),
      RadioButton2(&GroupBox1, 8, 32, 105, 17, "По карточке"),
      Button1(this, 176, 8, 81, 25, "OK"),
      Button2(this, 176, 40, 81, 25, "Закрыть"),
      Panel1(this, 264, 8, 249, 81),
      Label1(&Panel1, 16, 8, 215, 13, "Установка времени посекундного тарифа"),
      DateTimePicker1(&Panel1, 88, 32, 121, 20),
      Panel2(this, 264, 96, 249, 97),
      Label2(&Panel2, 48, 8, 151, 13, "Установка времени карточки"),
      DateTimePicker2(&Panel2, 88, 32, 121, 20),
      Label3(&Panel2, 16, 32, 30, 13, "Всего"),
      Label4(&Panel2, 16, 64, 40, 13, "Прошло"),
      DateTimePicker3(&Panel2, 88, 64, 121, 20),
      Label5(&Panel1, 16, 32, 40, 13, "Прошло"),
      RadioButton1(&GroupBox1, 8, 16, 105, 17, "Посекундный"),
      Panel3(this, 8, 176, 249, 57),
      CheckBox1(&Panel3, 16, 8, 217, 17, "Предупреждать, когда останется"),
      DateTimePicker4(&Panel3, 88, 28, 121, 20) {
    GroupBox1.TabOrder = 0;
    RadioButton1.TabOrder = 0;
    RadioButton2.TabOrder = 1;
    Button1.TabOrder = 1;
    Button2.TabOrder = 2;
    Panel1.TabOrder = 3;
    Panel2.TabOrder = 4;
    DateTimePicker1.TabOrder = 0;
    DateTimePicker2.TabOrder = 0;
    DateTimePicker3.TabOrder = 1;
    Panel3.TabOrder = 5;
    CheckBox1.TabOrder = 0;
    DateTimePicker4.TabOrder = 1;
    Panel3.SetVisible(false);
    RadioButton1.SetChecked(true);  // the design state, before any handler is attached

    OnShow = [this](TObject* s) { FormShow(s); };
    Button1.OnClick = [this](TObject* s) { Button1Click(s); };
    Button2.OnClick = [this](TObject* s) { Button2Click(s); };
    RadioButton1.OnClick = [this](TObject* s) { RadioButton1Click(s); };
    RadioButton2.OnClick = [this](TObject* s) { RadioButton2Click(s); };
    CheckBox1.OnClick = [this](TObject* s) { CheckBox1Click(s); };
}

void TfrmSetings::FormShow(TObject* sender) {
    SetBounds(Left(), Top(), 273, Height());
    GetSetings();
    if (RadioButton1.Checked()) {
        RadioButton1Click(sender);
    } else {
        RadioButton2Click(sender);
    }
    DateTimePicker1.SetTime(Meter->FInetTime);
    DateTimePicker2.SetTime(Meter->FCardAllTime);
    DateTimePicker3.SetTime(Meter->FCardNowTime);
    shownCardAllTime_ = DateTimePicker2.SecondsOfDay();
    shownCardNowTime_ = DateTimePicker3.SecondsOfDay();
    const CardWarnSettings& warning = Meter->CardWarnings.Settings();
    CheckBox1.SetChecked(warning.warn);
    DateTimePicker4.SetTime(warning.warnTime);
    CheckBox1Click(sender);
}

void TfrmSetings::GetSetings() {
    if (const auto card = Meter->StoredMode()) {
        if (*card) {
            RadioButton2.SetChecked(true);
        } else {
            RadioButton1.SetChecked(true);
        }
    }
}

void TfrmSetings::RadioButton1Click(TObject*) {
    if (!RadioButton1.Checked())
        return;
    SetBounds(Left(), Top(), Width(), 195);
    Panel1.SetBounds(8, 72, Panel1.Width(), Panel1.Height());
    Panel1.SetVisible(true);
    Panel2.SetVisible(false);
    Panel3.SetVisible(false);
}

void TfrmSetings::RadioButton2Click(TObject*) {
    if (!RadioButton2.Checked())
        return;
    // Taller than the card panel alone: the warning's panel lies under it.
    SetBounds(Left(), Top(), Width(), 275);
    Panel2.SetBounds(8, 72, Panel2.Width(), Panel2.Height());
    Panel2.SetVisible(true);
    Panel3.SetVisible(true);
    Panel1.SetVisible(false);
}

// The warning time matters only while the warning is on.
void TfrmSetings::CheckBox1Click(TObject*) {
    DateTimePicker4.SetEnabled(CheckBox1.Checked());
}

void TfrmSetings::SaveSetings() {
    const bool card = !RadioButton1.Checked();
    Meter->StoreSettings(card, DateTimePicker1.Time(), DateTimePicker2.Time(),
                         DateTimePicker3.Time());
    if (!card)
        return;
    const bool newCard = DateTimePicker2.SecondsOfDay() != shownCardAllTime_ ||
                         DateTimePicker3.SecondsOfDay() != shownCardNowTime_;
    Meter->StoreCardWarnSettings({CheckBox1.Checked(), DateTimePicker4.Time()}, newCard);
}

// The main window follows the meter: its layout, its counters and the notice.
void TfrmSetings::Button1Click(TObject*) {
    SaveSetings();
    Meter->ReloadSettings();
    Close();
}

void TfrmSetings::Button2Click(TObject*) {
    Close();
}
