// The tariff dialog: filled from the store when shown, stored only by "OK", and the comparison
// replayed over the journal on request.
#include "forms/TariffDialog.h"

#include "core/Calendar.h"
#include "core/JournalCosts.h"
#include "core/JournalReport.h"
#include "core/TariffStore.h"
#include "platform/Application.h"
#include "platform/SessionApi.h"

TfrmTariff* frmTariff = nullptr;

namespace {

const std::string kTitle = "Тариф";

std::string DateText(const LocalDate& date) {
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(date.day) + "." + two(date.month) + "." + std::to_string(date.year);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

TfrmTariff::TfrmTariff()
    : TForm("TfrmTariff", kTitle, 120, 100, 424, 461, true, TPosition::poDesktopCenter),
      PageControl1(this, 8, 8, 408, 412),
      TariffPage(&PageControl1, "Тариф"),
      TariffFields(&TariffPage, 0),
      CurrencyLabel(&TariffPage, 8, 296, 140, 13, "Валюта:"),
      Currency(&TariffPage, 164, 292, 89, 21),
      ComparePage(&PageControl1, "Сравнение"),
      CompareFields(&ComparePage, 0),
      PeriodLabel(&ComparePage, 8, 296, 140, 13, "Сравнить за:"),
      Period(&ComparePage, 164, 292, 89, 21),
      CompareButton(&ComparePage, 276, 290, 116, 25, "Сравнить"),
      PeriodResult(&ComparePage, 8, 326, 384, 13, ""),
      InForceResult(&ComparePage, 8, 344, 384, 13, ""),
      OtherResult(&ComparePage, 8, 362, 384, 13, ""),
      OkButton(this, 254, 428, 75, 25, "OK"),
      CancelButton(this, 335, 428, 81, 25, "Отмена") {
    PageControl1.TabOrder = 0;
    OkButton.TabOrder = 1;
    CancelButton.TabOrder = 2;
    Currency.TabOrder = TariffFields.NextTabOrder();
    Currency.SetMaxLength(static_cast<int>(kLongestCurrency));
    Period.TabOrder = CompareFields.NextTabOrder();
    CompareButton.TabOrder = Period.TabOrder + 1;
    CancelButton.Cancel = true;
    std::vector<std::string> periods;
    for (const int months : kComparedMonths)
        periods.push_back(months == 1  ? "1 месяц"
                          : months < 5 ? std::to_string(months) + " месяца"
                                       : std::to_string(months) + " месяцев");
    Period.SetItems(periods);

    OnShow = [this](TObject*) { FormShow(); };
    OkButton.OnClick = [this](TObject*) { OkClick(); };
    CancelButton.OnClick = [this](TObject*) { Close(); };
    CompareButton.OnClick = [this](TObject*) { CompareClick(); };
    // Another period is compared at once where a second price is there to compare with.
    Period.OnChange = [this](TObject*) {
        if (!TrimBlanks(CompareFields.Price.Text()).empty())
            CompareClick();
    };
}

void TfrmTariff::FormShow() {
    format_ = {PlatformSession().DecimalSeparator(), "\u00A0"};
    const BillingSettings settings = LoadBillingSettings();
    currency_ = settings.currency;
    TariffFields.Fill(settings.tariff, format_);
    CompareFields.Fill(settings.compareTariff, format_);
    Currency.SetText(settings.currency);
    Period.SetItemIndex(0);
    PeriodResult.SetCaption("");
    InForceResult.SetCaption("");
    OtherResult.SetCaption("");
    PageControl1.SetActivePage(&TariffPage);
    TariffFields.Price.SetFocus();
    // A value that cannot be used shows as missing; saving replaces it.
    if (!settings.problems.empty())
        Application.MessageBox(Joined(settings.problems), kTitle, TMsgBoxKind::Error);
}

void TfrmTariff::Refuse(const std::string& message, TWinControl* field, TTabSheet& page) {
    PageControl1.SetActivePage(&page);
    Application.MessageBox(message, kTitle, TMsgBoxKind::Error);
    if (field != nullptr)
        field->SetFocus();
}

void TfrmTariff::OkClick() {
    TWinControl* wrong = nullptr;
    const auto tariff = TariffFields.Read(format_, wrong);
    if (!tariff)
        return Refuse(tariff.error, wrong, TariffPage);
    const auto currency = ParseCurrency(Currency.Text());
    if (!currency)
        return Refuse(currency.error, &Currency, TariffPage);
    const auto other = CompareFields.Read(format_, wrong);
    if (!other)
        return Refuse("Второй тариф. " + other.error, wrong, ComparePage);
    Meter->StoreTariff(*tariff.value);
    StoreCompareTariff(*other.value);
    StoreCurrency(*currency.value);
    if (OnStored)
        OnStored();
    Close();
}

void TfrmTariff::CompareClick() {
    TWinControl* wrong = nullptr;
    const auto other = CompareFields.Read(format_, wrong);
    if (!other)
        return Refuse("Второй тариф. " + other.error, wrong, ComparePage);
    if (!*other.value) {
        return Refuse("Введите цену минуты второго тарифа, чтобы сравнить.", &CompareFields.Price,
                      ComparePage);
    }
    const int index = Period.ItemIndex() < 0 ? 0 : Period.ItemIndex();
    const LocalMoment now = PlatformSession().Now();
    const JournalReport report(
        Meter->Journal.Read().marks, Meter->Counters(),
        [](std::int64_t utc) { return PlatformSession().OffsetMinutesAt(utc); });
    const auto costs = CostsOfJournal(report, LoadBillingSettings().tariff);
    const TariffComparison comparison = CompareTariffs(
        report.PerSecondSessions(), costs ? costs->changes : std::vector<TariffChange>{},
        **other.value, kComparedMonths[index], LocalDateOf(now), report.Zone());
    const auto money = [this](Kopecks amount) { return MoneyText(amount, currency_, format_); };
    PeriodResult.SetCaption("С " + DateText(comparison.from) + " по " + DateText(comparison.to) +
                            ", соединений: " + std::to_string(comparison.other.sessions));
    if (!costs) {
        InForceResult.SetCaption("По действующему тарифу: тариф не задан");
    } else {
        std::string text = "По действующему тарифу: " + money(comparison.inForce.total);
        if (comparison.inForce.unpriced > 0)
            text += " (без тарифа: " + std::to_string(comparison.inForce.unpriced) + ")";
        InForceResult.SetCaption(text);
    }
    OtherResult.SetCaption("По второму тарифу: " + money(comparison.other.total));
}
