// The settings dialog: its controls, its panel layouts, and reading and storing the settings.
#include "forms/UnitSetings.h"

#include <vector>

#include "core/CardPrice.h"
#include "core/CounterDays.h"
#include "core/DurationText.h"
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
      Panel3(this, 8, 248, 249, 57),
      CheckBox1(&Panel3, 16, 8, 217, 17, "Предупреждать, когда останется"),
      DateTimePicker4(&Panel3, 88, 28, 121, 20),
      Panel4(this, 8, 312, 249, 68),
      Label6(&Panel4, 16, 11, 96, 13, "Цена карточки"),
      Edit1(&Panel4, 120, 8, 89, 21),
      Label7(&Panel4, 16, 34, 225, 28, ""),
      Button3(this, 8, 160, 97, 25, "Тариф…"),
      InetDaysPanel(this, 8, 160, 249, 37),
      InetDaysLabel(&InetDaysPanel, 16, 12, 80, 13, "Прошло, дней"),
      InetDays(&InetDaysPanel, 104, 8, 57, 21),
      CardDaysPanel(this, 8, 176, 249, 65),
      CardAllDaysLabel(&CardDaysPanel, 16, 12, 80, 13, "Всего, дней"),
      CardAllDays(&CardDaysPanel, 104, 8, 57, 21),
      CardNowDaysLabel(&CardDaysPanel, 16, 40, 80, 13, "Прошло, дней"),
      CardNowDays(&CardDaysPanel, 104, 36, 57, 21) {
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
    InetDaysPanel.TabOrder = 5;
    InetDays.TabOrder = 0;
    CardDaysPanel.TabOrder = 6;
    CardAllDays.TabOrder = 0;
    CardNowDays.TabOrder = 1;
    Panel3.TabOrder = 7;
    CheckBox1.TabOrder = 0;
    DateTimePicker4.TabOrder = 1;
    Panel4.TabOrder = 8;
    Edit1.TabOrder = 0;
    Edit1.Alignment = TAlignment::taRightJustify;
    Edit1.SetMaxLength(16);
    Button3.TabOrder = 9;
    // No days until a showing loads the counters, as the time fields show 0:00:00 until then.
    for (TEdit* days : {&InetDays, &CardAllDays, &CardNowDays}) {
        days->Alignment = TAlignment::taRightJustify;
        days->SetMaxLength(8);
        days->SetText("0");
    }
    // A screen reader names each field by the label beside it.
    DateTimePicker1.AccessibleName = "Прошло, время";
    DateTimePicker2.AccessibleName = "Всего, время";
    DateTimePicker3.AccessibleName = "Прошло, время";
    DateTimePicker4.AccessibleName = CheckBox1.Caption();
    Edit1.AccessibleName = Label6.Caption();
    InetDays.AccessibleName = InetDaysLabel.Caption();
    CardAllDays.AccessibleName = CardAllDaysLabel.Caption();
    CardNowDays.AccessibleName = CardNowDaysLabel.Caption();
    Label7.WordWrap = true;  // the sums may be long
    Panel3.SetVisible(false);
    Panel4.SetVisible(false);
    CardDaysPanel.SetVisible(false);
    RadioButton1.SetChecked(true);  // the design state, before any handler is attached

    OnShow = [this](TObject* s) { FormShow(s); };
    Button1.OnClick = [this](TObject* s) { Button1Click(s); };
    Button2.OnClick = [this](TObject* s) { Button2Click(s); };
    RadioButton1.OnClick = [this](TObject* s) { RadioButton1Click(s); };
    RadioButton2.OnClick = [this](TObject* s) { RadioButton2Click(s); };
    CheckBox1.OnClick = [this](TObject* s) { CheckBox1Click(s); };
    Button3.OnClick = [this](TObject* s) { Button3Click(s); };
    Edit1.OnChange = [this](TObject*) { ShowCardCosts(); };
    for (TDateTimePicker* time : {&DateTimePicker2, &DateTimePicker3})
        time->OnChange = [this](TObject*) { ShowCardCosts(); };
    for (TEdit* days : {&CardAllDays, &CardNowDays})
        days->OnChange = [this](TObject*) { ShowCardCosts(); };
}

void TfrmSetings::FormShow(TObject* sender) {
    SetBounds(Left(), Top(), 273, Height());
    GetSetings();
    if (RadioButton1.Checked()) {
        RadioButton1Click(sender);
    } else {
        RadioButton2Click(sender);
    }
    inetFields_.Load(Meter->FInetTime);
    cardAllFields_.Load(Meter->FCardAllTime);
    cardNowFields_.Load(Meter->FCardNowTime);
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
    SetBounds(Left(), Top(), Width(), 271);
    Panel1.SetBounds(8, 72, Panel1.Width(), Panel1.Height());
    Panel1.SetVisible(true);
    InetDaysPanel.SetVisible(true);
    Panel2.SetVisible(false);
    CardDaysPanel.SetVisible(false);
    Panel3.SetVisible(false);
    Panel4.SetVisible(false);
    PlaceTariffButton(InetDaysPanel);
}

void TfrmSetings::RadioButton2Click(TObject*) {
    if (!RadioButton2.Checked())
        return;
    // Taller than the card panel alone: the days', the warning's and the price's panels lie
    // under it.
    SetBounds(Left(), Top(), Width(), 454);
    Panel2.SetBounds(8, 72, Panel2.Width(), Panel2.Height());
    Panel2.SetVisible(true);
    CardDaysPanel.SetVisible(true);
    Panel3.SetVisible(true);
    Panel4.SetVisible(true);
    Panel1.SetVisible(false);
    InetDaysPanel.SetVisible(false);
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
    const auto costs = price && *price.value ? CardCostsOf(**price.value, cardAllFields_.Seconds(),
                                                           cardNowFields_.Seconds())
                                             : std::nullopt;
    Label7.SetCaption(costs ? "Час " + MoneyText(costs->hour, currency_, format_) +
                                  ", осталось на " + MoneyText(costs->left, currency_, format_)
                            : "");
}

// The tariff dialog may name another currency: the card's line follows it at once.
void TfrmSetings::Button3Click(TObject*) {
    frmTariff->OnStored = [this] {
        currency_ = LoadBillingSettings().currency;
        ShowCardCosts();
    };
    frmTariff->ShowModal();
}

void TfrmSetings::CounterFields::Load(TDateTime value) {
    shownDays = std::to_string(CounterDays(value));
    days.SetText(shownDays);
    time.SetTime(value);
    shownSeconds = time.SecondsOfDay();
}

bool TfrmSetings::CounterFields::Changed() const {
    return days.Text() != shownDays || time.SecondsOfDay() != shownSeconds;
}

Parsed<TDateTime> TfrmSetings::CounterFields::Entered() const {
    const auto whole = ParseCounterDays(days.Text());
    if (!whole)
        return Parsed<TDateTime>::Fail(label.Caption() + ": " + whole.error);
    return Parsed<TDateTime>::Ok(CounterOf(*whole.value, time.SecondsOfDay()));
}

std::int64_t TfrmSetings::CounterFields::Seconds() const {
    const auto whole = ParseCounterDays(days.Text());
    return std::int64_t{whole ? *whole.value : 0} * 86400 + time.SecondsOfDay();
}

bool TfrmSetings::DaysRead() {
    using Fields = std::vector<const CounterFields*>;
    const Fields fields =
        RadioButton2.Checked() ? Fields{&cardAllFields_, &cardNowFields_} : Fields{&inetFields_};
    for (const CounterFields* counter : fields) {
        if (const auto value = counter->Entered(); !value) {
            Application.MessageBox(value.error, Caption(), TMsgBoxKind::Error);
            counter->days.SetFocus();
            return false;
        }
    }
    return true;
}

bool TfrmSetings::WarningAgreed() {
    const std::int64_t total = cardAllFields_.Seconds();
    const int warning = DateTimePicker4.SecondsOfDay();
    // A card without time is used up at once whatever the warning: nothing to ask.
    if (!CheckBox1.Checked() || total == 0 || warning <= total)
        return true;
    const std::string text = "Предупреждение за " + DurationText(warning) +
                             " — больше всего времени карточки (" + DurationText(total) +
                             "): оно придёт сразу. Сохранить так?";
    if (Application.MessageBox(text, Caption(), TMsgBoxKind::Question) == TMsgBoxAnswer::Yes)
        return true;
    DateTimePicker4.SetFocus();
    return false;
}

// A counter whose fields still hold what the showing loaded is left as it is stored, seconds
// counted meanwhile and whole days included.
void TfrmSetings::SaveSetings() {
    const bool card = !RadioButton1.Checked();
    const auto entered = [](const CounterFields& fields) -> std::optional<TDateTime> {
        if (!fields.Changed())
            return std::nullopt;
        return fields.Entered().value;
    };
    Meter->StoreSettings(card, entered(inetFields_), entered(cardAllFields_),
                         entered(cardNowFields_));
    if (!card)
        return;
    const bool newCard = cardAllFields_.Changed() || cardNowFields_.Changed();
    Meter->StoreCardWarnSettings({CheckBox1.Checked(), DateTimePicker4.Time()}, newCard);
    const std::optional<Kopecks> price = *EnteredCardPrice().value;
    if (newCard || price != shownCardPrice_)
        StoreCardPrice(price);
}

// The main window follows the meter: its layout, its counters and the notice.
void TfrmSetings::Button1Click(TObject*) {
    // Days or a price that do not read keep the dialog open with nothing stored.
    if (!DaysRead())
        return;
    if (RadioButton2.Checked()) {
        if (const auto price = EnteredCardPrice(); !price) {
            Application.MessageBox(price.error, Caption(), TMsgBoxKind::Error);
            Edit1.SetFocus();
            return;
        }
        if (!WarningAgreed())
            return;
    }
    SaveSetings();
    Meter->ReloadSettings();
    Close();
}

void TfrmSetings::Button2Click(TObject*) {
    Close();
}
