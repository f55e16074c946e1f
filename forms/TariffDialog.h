// The tariff dialog: the per-second tariff, the currency's name, and a second tariff to compare
// with what the last months cost.
#pragma once

#include <functional>

#include "core/Meter.h"
#include "core/Money.h"
#include "forms/TariffFields.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"

// The periods of the comparison, in months, as its list offers them.
inline constexpr int kComparedMonths[] = {1, 3, 12};

class TfrmTariff : public TForm {
  public:
    TfrmTariff();

    TPageControl PageControl1;
    TTabSheet TariffPage;
    TTariffFields TariffFields;
    TLabel CurrencyLabel;
    TEdit Currency;
    TTabSheet ComparePage;
    TTariffFields CompareFields;
    TLabel PeriodLabel;
    TComboBox Period;
    TButton CompareButton;
    TLabel PeriodResult;
    TLabel InForceResult;
    TLabel OtherResult;
    TButton OkButton;
    TButton CancelButton;

    // The meter whose journal the comparison replays and which records a change of the
    // tariff; set before the dialog is shown.
    TMeter* Meter = nullptr;
    // The settings were stored: a dialog that shows the currency follows.
    std::function<void()> OnStored;

    void FormShow();
    // Stores the settings and closes; a field that does not read is named, and nothing is
    // stored.
    void OkClick();
    void CompareClick();

  private:
    // Shows what was wrong and puts the focus on the field, on its page.
    void Refuse(const std::string& message, TWinControl* field, TTabSheet& page);
    MoneyFormat format_;
    std::string currency_ = kDefaultCurrency;
};

extern TfrmTariff* frmTariff;
