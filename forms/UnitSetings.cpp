// The settings dialog: its controls, its panel layouts, and reading and storing the settings.
#include "forms/UnitSetings.h"

#include "core/CardPrice.h"
#include "core/TariffStore.h"
#include "forms/TariffDialog.h"
#include "platform/Application.h"
#include "platform/SessionApi.h"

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
      DateTimePicker4(&Panel3, 88, 28, 121, 20),
      Panel4(this, 8, 240, 249, 68),
      Label6(&Panel4, 16, 11, 96, 13, "Цена карточки"),
      Edit1(&Panel4, 120, 8, 89, 21),
      Label7(&Panel4, 16, 34, 225, 28, ""),
      Button3(this, 8, 160, 97, 25, "Тариф…") {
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
    Panel4.TabOrder = 6;
    Edit1.TabOrder = 0;
    Edit1.Alignment = TAlignment::taRightJustify;
    Edit1.SetMaxLength(16);
    Button3.TabOrder = 7;
    Label7.WordWrap = true;  // the sums may be long
    Panel3.SetVisible(false);
    Panel4.SetVisible(false);
    RadioButton1.SetChecked(true);  // the design state, before any handler is attached

    OnShow = [this](TObject* s) { FormShow(s); };
    Button1.OnClick = [this](TObject* s) { Button1Click(s); };
    Button2.OnClick = [this](TObject* s) { Button2Click(s); };
    RadioButton1.OnClick = [this](TObject* s) { RadioButton1Click(s); };
    RadioButton2.OnClick = [this](TObject* s) { RadioButton2Click(s); };
    CheckBox1.OnClick = [this](TObject* s) { CheckBox1Click(s); };
    Button3.OnClick = [this](TObject* s) { Button3Click(s); };
    Edit1.OnChange = [this](TObject*) { ShowCardCosts(); };
    DateTimePicker2.OnChange = [this](TObject*) { ShowCardCosts(); };
    DateTimePicker3.OnChange = [this](TObject*) { ShowCardCosts(); };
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
    format_ = {PlatformSession().DecimalSeparator(), "\u00A0"};
    const BillingSettings billing = LoadBillingSettings();
    currency_ = billing.currency;
    shownCardPrice_ = billing.cardPrice;
    Edit1.SetText(billing.cardPrice ? MoneyText(*billing.cardPrice, format_) : "");
    ShowCardCosts();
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
    SetBounds(Left(), Top(), Width(), 227);
    Panel1.SetBounds(8, 72, Panel1.Width(), Panel1.Height());
    Panel1.SetVisible(true);
    Panel2.SetVisible(false);
    Panel3.SetVisible(false);
    Panel4.SetVisible(false);
    PlaceTariffButton(Panel1);
}

void TfrmSetings::RadioButton2Click(TObject*) {
    if (!RadioButton2.Checked())
        return;
    // Taller than the card panel alone: the warning's and the price's panels lie under it.
    SetBounds(Left(), Top(), Width(), 382);
    Panel2.SetBounds(8, 72, Panel2.Width(), Panel2.Height());
    Panel2.SetVisible(true);
    Panel3.SetVisible(true);
    Panel4.SetVisible(true);
    Panel1.SetVisible(false);
    PlaceTariffButton(Panel4);
}

void TfrmSetings::PlaceTariffButton(const TPanel& lowest) {
    Button3.SetBounds(8, lowest.Top() + lowest.Height() + 7, Button3.Width(), Button3.Height());
}

// The warning time matters only while the warning is on.
void TfrmSetings::CheckBox1Click(TObject*) {
    DateTimePicker4.SetEnabled(CheckBox1.Checked());
}

Parsed<std::optional<Kopecks>> TfrmSetings::EnteredCardPrice() const {
    using Result = Parsed<std::optional<Kopecks>>;
    if (TrimBlanks(Edit1.Text()).empty())
        return Result::Ok(std::nullopt);
    const auto price = ParseMoney(Edit1.Text(), format_);
    if (!price)
        return Result::Fail("Цена карточки: " + price.error);
    return Result::Ok(price.value);
}

// What an hour and the time left cost at the entered price and the entered card times.
void TfrmSetings::ShowCardCosts() {
    const auto price = EnteredCardPrice();
    const auto costs = price && *price.value
                           ? CardCostsOf(**price.value, DateTimePicker2.SecondsOfDay(),
                                         DateTimePicker3.SecondsOfDay())
                           : std::nullopt;
    Label7.SetCaption(costs ? "Час " + MoneyText(costs->hour, currency_, format_) +
                                  ", осталось на " + MoneyText(costs->left, currency_, format_)
                            : "");
}

void TfrmSetings::Button3Click(TObject*) {
    frmTariff->ShowModal();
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
    const std::optional<Kopecks> price = *EnteredCardPrice().value;
    if (newCard || price != shownCardPrice_)
        StoreCardPrice(price);
}

// The main window follows the meter: its layout, its counters and the notice.
void TfrmSetings::Button1Click(TObject*) {
    // A price that does not read keeps the dialog open with nothing stored.
    if (RadioButton2.Checked()) {
        if (const auto price = EnteredCardPrice(); !price) {
            Application.MessageBox(price.error, Caption(), TMsgBoxKind::Error);
            Edit1.SetFocus();
            return;
        }
    }
    SaveSetings();
    Meter->ReloadSettings();
    Close();
}

void TfrmSetings::Button2Click(TObject*) {
    Close();
}
