// The fields of one tariff, as the tariff dialog shows them twice: for the tariff in force and
// for the one to compare it with.
#pragma once

#include <optional>
#include <vector>

#include "core/Money.h"
#include "core/Parsed.h"
#include "core/Tariff.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/Edit.h"
#include "platform/ListView.h"

// The billing steps that providers use most, in the step box; the last item takes a step
// typed in the field beside it.
inline const std::vector<std::string> kBillingStepItems = {"1/1", "60/1", "60/60", "30/30",
                                                           "другой:"};

class TTariffFields {
  public:
    // The controls on `parent`, their tab stops from `firstTabOrder` on.
    TTariffFields(TWinControl* parent, int firstTabOrder);

    TLabel PriceLabel;
    TEdit Price;
    TLabel StepLabel;
    TComboBox Step;
    TEdit OtherStep;
    TLabel FeeLabel;
    TEdit Fee;
    TLabel MinimumLabel;
    TEdit Minimum;
    TLabel ZonesLabel;
    TListView Zones;
    TLabel ZoneDaysLabel;
    TEdit ZoneDays;
    TLabel ZoneHoursLabel;
    TEdit ZoneHours;
    TLabel ZonePriceLabel;
    TEdit ZonePrice;
    TButton AddZone;
    TButton RemoveZone;

    // The next free tab stop after these fields.
    int NextTabOrder() const { return nextTabOrder_; }

    // Fills the fields; none leaves them empty (the step per second).
    void Fill(const std::optional<Tariff>& tariff, const MoneyFormat& format);
    // The tariff the fields hold: none when the price is empty, else an error that names the
    // field, with that field in `wrong`.
    Parsed<std::optional<Tariff>> Read(const MoneyFormat& format, TWinControl*& wrong);

  private:
    void ShowZones(const MoneyFormat& format);
    void StepChosen();
    void AddZoneClick();
    void RemoveZoneClick();
    MoneyFormat format_;
    std::vector<TariffZone> zones_;
    int nextTabOrder_;
};
