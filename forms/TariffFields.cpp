// One tariff's fields: filled from a tariff, read back with a message for a field that does not
// read, and the zones added and removed in their list.
#include "forms/TariffFields.h"

#include "core/BillingStep.h"
#include "core/ZoneText.h"
#include "platform/Application.h"

namespace {

// A sum's field: empty for none, where an empty field means 0.
std::string AmountText(Kopecks amount, const MoneyFormat& format) {
    return amount == 0 ? "" : MoneyText(amount, format);
}

const std::string kDialogTitle = "Тариф";

}  // namespace

TTariffFields::TTariffFields(TWinControl* parent, int firstTabOrder)
    : PriceLabel(parent, 8, 12, 140, 13, "Цена минуты:"),
      Price(parent, 164, 8, 89, 21),
      StepLabel(parent, 8, 40, 140, 13, "Шаг тарификации, с:"),
      Step(parent, 164, 36, 89, 21),
      OtherStep(parent, 259, 36, 65, 21),
      FeeLabel(parent, 8, 68, 140, 13, "Плата за соединение:"),
      Fee(parent, 164, 64, 89, 21),
      MinimumLabel(parent, 8, 96, 140, 13, "Минимум за соединение:"),
      Minimum(parent, 164, 92, 89, 21),
      ZonesLabel(parent, 8, 124, 380, 13, "Другая цена минуты по дням и часам:"),
      Zones(parent, 8, 140, 384, 64),
      ZoneDaysLabel(parent, 8, 212, 90, 13, "Дни:"),
      ZoneDays(parent, 8, 228, 90, 21),
      ZoneHoursLabel(parent, 104, 212, 90, 13, "Часы:"),
      ZoneHours(parent, 104, 228, 90, 21),
      ZonePriceLabel(parent, 200, 212, 80, 13, "Цена минуты:"),
      ZonePrice(parent, 200, 228, 70, 21),
      AddZone(parent, 276, 226, 116, 25, "Добавить зону"),
      RemoveZone(parent, 276, 256, 116, 25, "Удалить зону") {
    int tab = firstTabOrder;
    for (TWinControl* control : std::initializer_list<TWinControl*>{
             &Price, &Step, &OtherStep, &Fee, &Minimum, &Zones, &ZoneDays, &ZoneHours, &ZonePrice,
             &AddZone, &RemoveZone})
        control->TabOrder = tab++;
    nextTabOrder_ = tab;
    for (TEdit* sum : {&Price, &Fee, &Minimum, &ZonePrice}) {
        sum->Alignment = TAlignment::taRightJustify;
        sum->SetMaxLength(16);
    }
    OtherStep.SetMaxLength(11);
    ZoneDays.SetMaxLength(40);
    ZoneHours.SetMaxLength(11);
    Step.SetItems(kBillingStepItems);
    Zones.SetColumns(
        {{"Дни", 130}, {"Часы", 120}, {"Цена минуты", 110, TAlignment::taRightJustify}});
    Step.OnChange = [this](TObject*) { StepChosen(); };
    AddZone.OnClick = [this](TObject*) { AddZoneClick(); };
    RemoveZone.OnClick = [this](TObject*) { RemoveZoneClick(); };
}

void TTariffFields::Fill(const std::optional<Tariff>& tariff, const MoneyFormat& format) {
    format_ = format;
    const Tariff shown = tariff.value_or(Tariff{});
    Price.SetText(tariff ? MoneyText(shown.pricePerMinute, format) : "");
    const std::string step = BillingStepText(shown.step);
    int item = static_cast<int>(kBillingStepItems.size()) - 1;
    for (int i = 0; i < item; ++i) {
        if (kBillingStepItems[i] == step)
            item = i;
    }
    Step.SetItemIndex(item);
    OtherStep.SetText(step);
    StepChosen();
    Fee.SetText(AmountText(shown.connectionFee, format));
    Minimum.SetText(AmountText(shown.minimumCharge, format));
    zones_ = shown.zones;
    ZoneDays.SetText("");
    ZoneHours.SetText("");
    ZonePrice.SetText("");
    ShowZones(format);
}

void TTariffFields::ShowZones(const MoneyFormat& format) {
    std::vector<TListItem> rows;
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        const TariffZone& zone = zones_[i];
        rows.push_back(
            {{ZoneDaysText(zone.days), ZoneHoursText(zone), MoneyText(zone.pricePerMinute, format)},
             std::to_string(i)});
    }
    Zones.SetItems(std::move(rows));
    RemoveZone.SetEnabled(!zones_.empty());
}

// A step of its own is typed only where the list has none.
void TTariffFields::StepChosen() {
    const bool other = Step.ItemIndex() == static_cast<int>(kBillingStepItems.size()) - 1;
    OtherStep.SetEnabled(other);
    if (!other && Step.ItemIndex() >= 0)
        OtherStep.SetText(Step.Text());
}

void TTariffFields::AddZoneClick() {
    const auto zone = ParseZone(ZoneDays.Text(), ZoneHours.Text(), ZonePrice.Text(), format_);
    if (!zone) {
        Application.MessageBox(zone.error, kDialogTitle, TMsgBoxKind::Error);
        return;
    }
    zones_.push_back(*zone.value);
    ShowZones(format_);
    Zones.SetItemIndex(static_cast<int>(zones_.size()) - 1);
    ZoneDays.SetText("");
    ZoneHours.SetText("");
    ZonePrice.SetText("");
}

// The selected zone goes; without a selection, the last one.
void TTariffFields::RemoveZoneClick() {
    if (zones_.empty())
        return;
    const int selected = Zones.ItemIndex();
    const std::size_t at = selected >= 0 ? static_cast<std::size_t>(selected) : zones_.size() - 1;
    zones_.erase(zones_.begin() + static_cast<std::ptrdiff_t>(at));
    ShowZones(format_);
}

Parsed<std::optional<Tariff>> TTariffFields::Read(const MoneyFormat& format, TWinControl*& wrong) {
    using Result = Parsed<std::optional<Tariff>>;
    if (TrimBlanks(Price.Text()).empty())
        return Result::Ok(std::nullopt);
    Tariff tariff;
    const auto sum = [&](TEdit& field, const std::string& name, Kopecks& into,
                         bool required) -> std::string {
        if (!required && TrimBlanks(field.Text()).empty())
            return "";
        const auto amount = ParseMoney(field.Text(), format);
        if (!amount) {
            wrong = &field;
            return name + ": " + amount.error;
        }
        into = *amount.value;
        return "";
    };
    if (auto why = sum(Price, "Цена минуты", tariff.pricePerMinute, true); !why.empty())
        return Result::Fail(why);
    const auto step = ParseBillingStep(TrimBlanks(OtherStep.Text()));
    if (!step) {
        wrong = &OtherStep;
        return Result::Fail(step.error);
    }
    tariff.step = *step.value;
    if (auto why = sum(Fee, "Плата за соединение", tariff.connectionFee, false); !why.empty())
        return Result::Fail(why);
    if (auto why = sum(Minimum, "Минимум за соединение", tariff.minimumCharge, false); !why.empty())
        return Result::Fail(why);
    tariff.zones = zones_;
    return Result::Ok(tariff);
}
