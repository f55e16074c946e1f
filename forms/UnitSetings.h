// The settings dialog: the meter's tariff mode and counters set by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Meter.h"
#include "core/Money.h"
#include "core/Parsed.h"
#include "platform/Controls.h"
#include "platform/Edit.h"
#include "platform/Forms.h"

class TfrmSetings : public TForm {
  public:
    TfrmSetings();

    TGroupBox GroupBox1;
    TRadioButton RadioButton2;
    TButton Button1;
    TButton Button2;
    TPanel Panel1;
    TLabel Label1;
    TDateTimePicker DateTimePicker1;
    TPanel Panel2;
    TLabel Label2;
    TDateTimePicker DateTimePicker2;
    TLabel Label3;
    TLabel Label4;
    TDateTimePicker DateTimePicker3;
    TLabel Label5;
    TRadioButton RadioButton1;
    // The card's warning, below the card panel in card mode.
    TPanel Panel3;
    TCheckBox CheckBox1;
    TDateTimePicker DateTimePicker4;
    // The card's price, below the warning in card mode, and what its time costs.
    TPanel Panel4;
    TLabel Label6;
    TEdit Edit1;
    TLabel Label7;
    // Opens the tariff dialog; below the mode's panels.
    TButton Button3;
    // The counters' whole days, which a time field cannot show: under the mode's panel.
    TPanel InetDaysPanel;
    TLabel InetDaysLabel;
    TEdit InetDays;
    TPanel CardDaysPanel;
    TLabel CardAllDaysLabel;
    TEdit CardAllDays;
    TLabel CardNowDaysLabel;
    TEdit CardNowDays;

    // The meter whose settings the dialog shows and stores; set before the dialog is shown.
    TMeter* Meter = nullptr;

    void FormShow(TObject* sender);
    void GetSetings();
    void SaveSetings();
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
    void RadioButton1Click(TObject* sender);
    void RadioButton2Click(TObject* sender);
    void CheckBox1Click(TObject* sender);
    void Button3Click(TObject* sender);

  private:
    // A counter as a days field and a time field hold it, named by its days' label, and whether
    // they were changed since the showing loaded it.
    struct CounterFields {
        TEdit& days;
        TDateTimePicker& time;
        const TLabel& label;
        std::string shownDays = {};
        int shownSeconds = 0;
        void Load(TDateTime value);
        bool Changed() const;
        // The counter the fields hold; an error naming the field when the days do not read.
        Parsed<TDateTime> Entered() const;
        // In seconds; days that do not read count as none.
        std::int64_t Seconds() const;
    };
    // The days fields of the chosen mode read; false after naming the first that does not.
    bool DaysRead();
    // A warning that would come at once is stored only when the user says so.
    bool WarningAgreed();
    CounterFields inetFields_{InetDays, DateTimePicker1, InetDaysLabel};
    CounterFields cardAllFields_{CardAllDays, DateTimePicker2, CardAllDaysLabel};
    CounterFields cardNowFields_{CardNowDays, DateTimePicker3, CardNowDaysLabel};
    // The card's price as the field holds it: none when empty; an error for a sum that does
    // not read.
    Parsed<std::optional<Kopecks>> EnteredCardPrice() const;
    void ShowCardCosts();
    // Where the button to the tariff dialog goes: under the lowest panel shown.
    void PlaceTariffButton(const TPanel& lowest);
    MoneyFormat format_;
    std::string currency_ = kDefaultCurrency;
    std::optional<Kopecks> shownCardPrice_;
};

extern TfrmSetings* frmSetings;
