// The statistics window: what was online when, from the journal and the meter's counters, kept
// up to date once a second while it is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/JournalCosts.h"
#include "core/JournalReport.h"
#include "core/Meter.h"
#include "core/Money.h"
#include "forms/BarChart.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Timer.h"

// The days the chart shows, today the last.
inline constexpr int kChartDays = 30;

class TfrmStats : public TForm {
  public:
    TfrmStats();

    TPageControl PageControl1;
    // The overview: the totals and the chart of the last days.
    TTabSheet TabSheet1;
    TLabel Label1;
    TLabel Label2;
    TLabel Label3;
    TLabel Label4;
    TLabel LabelToday;
    TLabel LabelWeek;
    TLabel LabelMonth;
    TLabel LabelAll;
    TLabel LabelBegins;
    TPaintBox PaintBox1;
    // What the chart shows, time or money; only while a tariff is set.
    TLabel Label12;
    TComboBox ComboBox2;
    // The months and the days of the chosen one.
    TTabSheet TabSheet2;
    TLabel Label5;
    TListView ListViewMonths;
    TLabel Label6;
    TComboBox ComboBox1;
    TListView ListViewDays;
    TLabel LabelMonthTotal;
    // The card now and the cards before it.
    TTabSheet TabSheet3;
    TLabel LabelCard;
    TLabel Label7;
    TLabel Label8;
    TLabel Label9;
    TLabel Label10;
    TLabel LabelCardSet;
    TLabel LabelCardUsed;
    TLabel LabelCardLeft;
    TLabel LabelCardPerDay;
    TLabel LabelCardPace;
    TLabel Label11;
    TListView ListViewCards;
    TButton Button1;
    // The export of the days: those of the month shown on the days' page, or all of them.
    TButton Button2;
    TTimer Timer1;

    // The meter whose journal and counters the window shows; set before it is shown.
    TMeter* Meter = nullptr;

    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
    void Timer1Timer(TObject* sender);
    void ListViewMonthsSelectItem(TObject* sender);
    void ComboBox1Change(TObject* sender);
    void ComboBox2Change(TObject* sender);
    void PaintBox1Paint(TObject* sender, TCanvas& canvas);

    // What the chart shows now.
    const BarChartData& Chart() const { return chart_; }

  private:
    // Reads the journal from the store and makes the report afresh.
    void ReadJournal();
    // Reads the tariff and the currency, and prices the report with them.
    void ReadCosts();
    // Puts the report into the controls.
    void ShowReport();
    void ShowColumns();
    void ShowTotals(const LocalDate& today);
    void ShowChart(const LocalDate& today);
    void ShowMonths(const LocalDate& today);
    void ShowDays();
    void ShowCards(const LocalMoment& now);
    void ArrangeTables();
    void ChooseMonth(const YearMonth& month);

    // Whether the chart shows the days' costs instead of their time.
    bool ChartsMoney() const;
    std::string Money(Kopecks amount) const;

    std::optional<JournalReport> report_;
    std::optional<JournalCosts> costs_;  // none without a tariff: then no cost is shown
    std::string currency_ = kDefaultCurrency;
    MoneyFormat format_;
    std::uint64_t revision_ = 0;
    BarChartData chart_;
    std::vector<YearMonth> months_;  // the rows of the months' table and the combo box
    std::optional<YearMonth> chosenMonth_;
};

extern TfrmStats* frmStats;
