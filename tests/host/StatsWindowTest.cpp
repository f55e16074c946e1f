// The statistics window: opened from the tray menu and the main window, its contents for a
// journal in per-second and in card mode, the live count while it is shown and only then.
#include <algorithm>

#include "AppFixture.h"
#include "core/JournalStore.h"
#include "core/TariffStore.h"
#include "platform/Registry.h"
#include "platform/headless/HeadlessListView.h"
#include "tests/core/Moments.h"

namespace {

constexpr int kStatsItem = 2;  // the tray menu's "Статистика"

class StatsWindowTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        platform.clock = At({2026, 12, 17}, 12, 0, 0);  // a Thursday
    }

    void WriteJournal(const std::string& month, const std::string& lines) {
        TRegistry store;
        OpenJournalKey(store);
        store.WriteString(month, lines);
    }

    // November with three days of use and December with four, per-second mode, 10 minutes of it
    // today: 1 day 6:26:40 in all. The connection of the 15th runs an hour and a half from
    // 23:00, past midnight.
    void StorePerSecondJournal() {
        WriteJournal("2026-11",
                     "S 02 08:00:00 +0300 s 0\n"
                     "S 10 08:00:00 +0300 s 50000\n"
                     "S 20 08:00:00 +0300 s 80000\n");
        WriteJournal("2026-12",
                     "S 01 10:00:00 +0300 s 100000\n"
                     "S 15 23:00:00 +0300 s 103600\n"
                     "D 16 00:00:00 +0300 s 107200\n"
                     "S 17 09:00:00 +0300 s 109000\n");
        StoreProgramKey(false, 109'600 / 86'400.0, 0, 0);
    }

    // A card of 5 hours used up on the 1st, then a card of 10 hours set up on the 10th, with
    // 2 hours of use that day, one on the 14th and one on the 16th.
    void StoreCardJournal() {
        WriteJournal("2026-12",
                     "C 01 10:00:00 +0300 s 0 0 0 > c 0 18000 0\n"
                     "S 01 11:00:00 +0300 c 18000 0\n"
                     "C 10 09:30:00 +0300 c 0 18000 18000 > c 0 36000 0\n"
                     "S 10 20:00:00 +0300 c 36000 0\n"
                     "S 14 20:00:00 +0300 c 36000 7200\n"
                     "S 16 20:00:00 +0300 c 36000 10800\n");
        StoreProgramKey(true, 0, 10 / 24.0, 4 / 24.0);
    }

    void StoreBillingValue(const std::string& name, const std::string& text) {
        TRegistry store;
        OpenProgramKey(store);
        store.WriteString(name, text);
    }

    // The texts of the chart's value axis, from the bottom up.
    std::vector<std::string> AxisTexts() {
        std::vector<std::string> texts;
        for (const CanvasCall& call : platform.Paint(frmStats->PaintBox1)) {
            if (call.op == CanvasCall::Op::Text && call.alignment == TAlignment::taRightJustify)
                texts.push_back(call.text);
        }
        return texts;
    }

    void ChooseTrayItem(int index) {
        platform.popupChoices.push_back([index](const PopupCall&) { return index; });
        formMain->TrayIcon.UserMenuRequest();
    }

    static std::vector<std::vector<std::string>> Rows(const TListView& list) {
        std::vector<std::vector<std::string>> rows;
        for (const TListItem& item : list.Items())
            rows.push_back(item.Cells);
        return rows;
    }
};

TEST_F(StatsWindowTest, TheTrayItemAndTheMainWindowsButtonOpenItModelessAndBringItToTheFront) {
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);
    ASSERT_TRUE(frmStats->Visible());
    EXPECT_FALSE(frmStats->Modal());
    EXPECT_EQ(frmStats->Caption(), "Статистика");
    EXPECT_FALSE(formMain->Visible());
    // Centred the first time.
    EXPECT_EQ(frmStats->Left(), (platform.desktop.x - frmStats->Width()) / 2);
    EXPECT_EQ(frmStats->Top(), (platform.desktop.y - frmStats->Height()) / 2);

    // The main window and the tray go on working meanwhile; asking again brings it forward.
    formMain->TrayIcon.UserActivate();
    EXPECT_TRUE(formMain->Visible());
    platform.bringToFrontCalls.clear();
    formMain->Button5.UserClick();
    EXPECT_EQ(platform.bringToFrontCalls, std::vector<WindowHandle>{frmStats->Handle()});
    ChooseTrayItem(kStatsItem);
    EXPECT_EQ(platform.bringToFrontCalls.back(), frmStats->Handle());
    EXPECT_TRUE(frmStats->Visible());

    // Esc and "Закрыть" hide it; the main window stays.
    EXPECT_TRUE(frmStats->UserKeyDown(TKey::Escape, 0));
    EXPECT_FALSE(frmStats->Visible());
    formMain->Button5.UserClick();
    EXPECT_TRUE(frmStats->Visible());
    frmStats->Button1.UserClick();
    EXPECT_FALSE(frmStats->Visible());
    EXPECT_TRUE(formMain->Visible());
    EXPECT_FALSE(Application.Terminated());
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(StatsWindowTest, TheKeyboardReachesTheTabsTablesAndTheButtonsAfterTheMainWindowsControls) {
    StartProgram();
    const auto order = formMain->TabOrderList();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), &formMain->Button5);

    formMain->Button5.UserClick();
    EXPECT_EQ(frmStats->ActiveControl, &frmStats->PageControl1);
    EXPECT_TRUE(frmStats->UserKeyDown(TKey::Tab, ssCtrl));
    EXPECT_EQ(frmStats->PageControl1.ActivePage(), &frmStats->TabSheet2);
    EXPECT_EQ(frmStats->TabOrderList(),
              (std::vector<TWinControl*>{&frmStats->PageControl1, &frmStats->ListViewMonths,
                                         &frmStats->ComboBox1, &frmStats->ListViewDays,
                                         &frmStats->Button2, &frmStats->Button1}));
    EXPECT_TRUE(frmStats->UserKeyDown(TKey::Tab, ssCtrl));
    EXPECT_EQ(frmStats->PageControl1.ActivePage(), &frmStats->TabSheet3);
    EXPECT_EQ(frmStats->TabOrderList(),
              (std::vector<TWinControl*>{&frmStats->PageControl1, &frmStats->ListViewCards,
                                         &frmStats->Button2, &frmStats->Button1}));
}

TEST_F(StatsWindowTest, TotalsTablesAndChartOfAPerSecondJournal) {
    StorePerSecondJournal();
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);

    EXPECT_EQ(frmStats->LabelToday.Caption(), "0:10:00");
    EXPECT_EQ(frmStats->LabelWeek.Caption(), "1:40:00");  // Monday the 14th on
    EXPECT_EQ(frmStats->LabelMonth.Caption(), "2:40:00");
    EXPECT_EQ(frmStats->LabelAll.Caption(), "1 дн. 06:26:40");
    EXPECT_EQ(frmStats->LabelBegins.Caption(), "Журнал ведется с 02.11.2026");

    using Table = std::vector<std::vector<std::string>>;
    EXPECT_EQ(Rows(frmStats->ListViewMonths),
              (Table{{"Декабрь 2026", "2:40:00"}, {"Ноябрь 2026", "1 дн. 03:46:40"}}));
    EXPECT_EQ(frmStats->ListViewMonths.ItemIndex(), 0);
    EXPECT_EQ(frmStats->ComboBox1.Text(), "Декабрь 2026");
    EXPECT_EQ(Rows(frmStats->ListViewDays), (Table{{"01.12.2026", "Вт", "1:00:00"},
                                                   {"15.12.2026", "Вт", "1:00:00"},
                                                   {"16.12.2026", "Ср", "0:30:00"},
                                                   {"17.12.2026", "Чт", "0:10:00"}}));
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(), "Итого за месяц: 2:40:00");

    // A month chosen in the table or in the combo box shows its days; each follows the other.
    frmStats->ListViewMonths.UserSelectItem(1);
    EXPECT_EQ(frmStats->ComboBox1.ItemIndex(), 1);
    EXPECT_EQ(Rows(frmStats->ListViewDays), (Table{{"02.11.2026", "Пн", "13:53:20"},
                                                   {"10.11.2026", "Вт", "8:20:00"},
                                                   {"20.11.2026", "Пт", "5:33:20"}}));
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(), "Итого за месяц: 1 дн. 03:46:40");
    frmStats->ComboBox1.UserSelect(0);
    EXPECT_EQ(frmStats->ListViewMonths.ItemIndex(), 0);
    EXPECT_EQ(frmStats->ListViewDays.Items().size(), 4u);

    // The chart: the last 30 days up to today, today marked, every fifth day numbered back
    // from it; a screen reader gets its summary.
    const auto& bars = frmStats->Chart().bars;
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(kChartDays));
    EXPECT_EQ(bars.back(), (ChartBar{"17", 600, true}));
    EXPECT_EQ(bars[bars.size() - 3], (ChartBar{"", 3600, false}));  // the 15th
    EXPECT_EQ(bars[bars.size() - 6], (ChartBar{"12", 0, false}));
    EXPECT_EQ(bars.front(), (ChartBar{"", 0, false}));  // 18 November
    EXPECT_EQ(bars[2], (ChartBar{"", 20'000, false}));  // 20 November
    EXPECT_EQ(
        std::count_if(bars.begin(), bars.end(), [](const ChartBar& bar) { return bar.marked; }), 1);
    EXPECT_EQ(frmStats->PaintBox1.AccessibleDescription(),
              "Время в Интернете по дням с 18.11.2026 по 17.12.2026: всего 8:13:20, больше всего "
              "20.11.2026 — 5:33:20, сегодня 0:10:00.");
    const auto calls = platform.Paint(frmStats->PaintBox1);
    const auto filled = [&](TColor color) {
        return std::count_if(calls.begin(), calls.end(), [&](const CanvasCall& call) {
            return call.op == CanvasCall::Op::FillRect && call.color == color;
        });
    };
    EXPECT_EQ(filled(kMarkedBarColor), 1);
    EXPECT_EQ(filled(kBarColor), 4);  // the 20th of November and the 1st, 15th and 16th

    // Outside card mode the card's tab says so and lists no card.
    EXPECT_EQ(frmStats->LabelCard.Caption(), "Сейчас время считается посекундно, без карточки.");
    EXPECT_FALSE(frmStats->LabelCardPace.Visible());
    EXPECT_TRUE(frmStats->ListViewCards.Items().empty());
}

// Every column is as wide as its header and its longest text, and the tables stand whole on
// their pages, side by side, without a sideways scroll bar: without a tariff, and with costs in
// the longest currency.
TEST_F(StatsWindowTest, EveryTextOfTheTablesFitsItsColumnAndEveryTableItsPage) {
    const std::string longestCurrency = "Белорусский руб.";
    ASSERT_EQ(HeadlessListView::TextWidth(longestCurrency), 16 * 6 + 12);
    for (const bool costs : {false, true}) {
        SCOPED_TRACE(costs);
        SetUp();
        StorePerSecondJournal();
        if (costs) {
            StoreBillingValue(kTariffValue, "price 99999.99");
            StoreBillingValue(kCurrencyValue, longestCurrency);
        }
        StartProgram({"/hide"});
        ChooseTrayItem(kStatsItem);
        frmStats->ListViewMonths.UserSelectItem(1);  // November, a month of more than a day

        const int pageRight = frmStats->PageControl1.Width() - 16;  // as at design: 488
        for (const TListView* list :
             {&frmStats->ListViewMonths, &frmStats->ListViewDays, &frmStats->ListViewCards}) {
            HeadlessListView& shown = ShownListView(*list);
            ASSERT_EQ(shown.widths.size(), list->Columns().size());
            int columns = 0;
            for (std::size_t column = 0; column < shown.widths.size(); ++column) {
                const int width = shown.widths[column];
                columns += width;
                EXPECT_GE(width, HeadlessListView::TextWidth(list->Columns()[column].Caption));
                for (const TListItem& item : list->Items())
                    EXPECT_GE(width, HeadlessListView::TextWidth(item.Cell(column)))
                        << item.Cell(column);
            }
            EXPECT_LE(columns + shown.FrameWidth(), list->Width()) << list->Columns()[0].Caption;
            EXPECT_LE(list->Left() + list->Width(), pageRight) << list->Columns()[0].Caption;
        }
        EXPECT_LE(frmStats->ListViewMonths.Left() + frmStats->ListViewMonths.Width() + 8,
                  frmStats->ListViewDays.Left());
        EXPECT_EQ(frmStats->ComboBox1.Left() + frmStats->ComboBox1.Width(), pageRight);
        EXPECT_LE(frmStats->LabelMonthTotal.Left() +
                      HeadlessListView::TextWidth(frmStats->LabelMonthTotal.Caption()),
                  pageRight);
        EXPECT_EQ(frmStats->Button1.Left() + frmStats->Button1.Width(),
                  frmStats->PageControl1.Left() + frmStats->PageControl1.Width());
        EXPECT_EQ(frmStats->Width() - platform.FrameSize(*frmStats).x,
                  frmStats->PageControl1.Width() + 16);
        TearDown();
    }
}

// A rouble a minute, billed by the second: a minute is 1,00, an hour 60,00.
TEST_F(StatsWindowTest, WithATariffTheTablesShowWhatEachDayAndMonthCost) {
    StorePerSecondJournal();
    StoreBillingValue(kTariffValue, "price 1.00");
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);

    using Table = std::vector<std::vector<std::string>>;
    ASSERT_EQ(frmStats->ListViewMonths.Columns().size(), 3u);
    EXPECT_EQ(frmStats->ListViewMonths.Columns()[2].Caption, "Стоимость");
    ASSERT_EQ(frmStats->ListViewDays.Columns().size(), 4u);
    EXPECT_EQ(frmStats->ListViewDays.Columns()[3].Caption, "Стоимость");
    // November's days do not divide into whole kopecks: 50 000 s are 833,333… and 20 000 s
    // 333,333…; the month is the sum of its days as shown.
    EXPECT_EQ(Rows(frmStats->ListViewMonths),
              (Table{{"Декабрь 2026", "2:40:00", "160,00 руб."},
                     {"Ноябрь 2026", "1 дн. 03:46:40", "1\u00A0666,66 руб."}}));
    // The session of the 15th runs past midnight: each day gets its own seconds.
    EXPECT_EQ(Rows(frmStats->ListViewDays), (Table{{"01.12.2026", "Вт", "1:00:00", "60,00 руб."},
                                                   {"15.12.2026", "Вт", "1:00:00", "60,00 руб."},
                                                   {"16.12.2026", "Ср", "0:30:00", "30,00 руб."},
                                                   {"17.12.2026", "Чт", "0:10:00", "10,00 руб."}}));
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(), "Итого за месяц: 2:40:00 — 160,00 руб.");
    frmStats->ListViewMonths.UserSelectItem(1);
    EXPECT_EQ(frmStats->ListViewDays.Items().front().Cell(3), "833,33 руб.");
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(),
              "Итого за месяц: 1 дн. 03:46:40 — 1\u00A0666,66 руб.");
    frmStats->ListViewMonths.UserSelectItem(0);

    // The running connection's cost follows the count; the currency's name and the locale's
    // separator are those of the tariff dialog.
    StoreBillingValue(kCurrencyValue, "$");
    platform.decimalSeparator = ".";
    platform.SetOnline(true);
    Tick(60);
    EXPECT_EQ(frmStats->ListViewDays.Items().back().Cell(3), "11.00 $");
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(), "Итого за месяц: 2:41:00 — 161.00 $");

    // A tariff removed while the window is open takes the cost columns with it.
    StoreBillingValue(kTariffValue, "");
    Tick();
    EXPECT_EQ(frmStats->ListViewMonths.Columns().size(), 2u);
    EXPECT_EQ(frmStats->ListViewDays.Columns().size(), 3u);
    EXPECT_EQ(frmStats->ListViewDays.Items().back().Cells,
              (std::vector<std::string>{"17.12.2026", "Чт", "0:11:01"}));
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(), "Итого за месяц: 2:41:01");
    EXPECT_FALSE(frmStats->ComboBox2.Visible());
}

// 19 s online from 23:59:22 with the first minute billed whole: the day holds the whole bill,
// its unused 41 s and the fee included, so that the day and the month agree before midnight.
TEST_F(StatsWindowTest, ADaysCostAndTheMonthsAgreeBeforeTheStartedMinuteEnds) {
    WriteJournal("2026-01", "S 15 23:59:22 +0300 s 0\n");
    StoreProgramKey(false, 19 / 86'400.0, 0, 0);
    StoreBillingValue(kTariffValue, "price 1.20; step 60/1; fee 0.50");
    platform.clock = At({2026, 1, 15}, 23, 59, 41);
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);
    EXPECT_EQ(
        Rows(frmStats->ListViewDays),
        (std::vector<std::vector<std::string>>{{"15.01.2026", "Чт", "0:00:19", "1,70 руб."}}));
    EXPECT_EQ(frmStats->LabelMonthTotal.Caption(), "Итого за месяц: 0:00:19 — 1,70 руб.");
}

// Card time is paid with the card: a tariff gives it no cost.
TEST_F(StatsWindowTest, CardTimeHasNoTariffCost) {
    StoreCardJournal();
    StoreBillingValue(kTariffValue, "price 1.00; fee 0.50");
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);
    ASSERT_EQ(frmStats->ListViewMonths.Items().size(), 1u);
    EXPECT_EQ(frmStats->ListViewMonths.Items()[0].Cell(2), "—");
    ASSERT_FALSE(frmStats->ListViewDays.Items().empty());
    for (const TListItem& day : frmStats->ListViewDays.Items())
        EXPECT_EQ(day.Cell(3), "—") << day.Cell(0);
    const std::string total = frmStats->LabelMonthTotal.Caption();
    EXPECT_EQ(total.substr(total.size() - std::string(" — 0,00 руб.").size()), " — 0,00 руб.")
        << total;
}

TEST_F(StatsWindowTest, TheChartShowsMoneyOnlyWithATariff) {
    StorePerSecondJournal();
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);
    EXPECT_FALSE(frmStats->ComboBox2.Visible());
    EXPECT_FALSE(frmStats->Label12.Visible());
    frmStats->Button1.UserClick();

    StoreBillingValue(kTariffValue, "price 1.00");
    ChooseTrayItem(kStatsItem);
    ASSERT_TRUE(frmStats->ComboBox2.Visible());
    EXPECT_EQ(frmStats->ComboBox2.Items(), (std::vector<std::string>{"Время", "Деньги"}));
    EXPECT_EQ(frmStats->ComboBox2.ItemIndex(), 0);
    EXPECT_EQ(AxisTexts(), (std::vector<std::string>{"0", "2 ч", "4 ч", "6 ч"}));

    frmStats->ComboBox2.UserSelect(1);
    const auto& bars = frmStats->Chart().bars;
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(kChartDays));
    EXPECT_EQ(bars.back(), (ChartBar{"17", 1000, true}));  // 10,00 today
    EXPECT_EQ(bars[2].value, 33'333);                      // 20 November: 333,33
    // The largest day is 333,33: marks of 100 up to 400.
    EXPECT_EQ(AxisTexts(),
              (std::vector<std::string>{"0", "100 руб.", "200 руб.", "300 руб.", "400 руб."}));
    EXPECT_EQ(frmStats->PaintBox1.AccessibleName(), "Стоимость Интернета за последние 30 дней");
    EXPECT_EQ(frmStats->PaintBox1.AccessibleDescription(),
              "Стоимость Интернета по дням с 18.11.2026 по 17.12.2026: всего 493,33 руб., больше "
              "всего 20.11.2026 — 333,33 руб., сегодня 10,00 руб.");

    // Back to time, and with the tariff gone the chart shows time whatever was chosen.
    frmStats->ComboBox2.UserSelect(0);
    EXPECT_EQ(frmStats->Chart().bars.back().value, 600);
    EXPECT_EQ(AxisTexts().back(), "6 ч");
    frmStats->ComboBox2.UserSelect(1);
    StoreBillingValue(kTariffValue, "");
    Tick();
    EXPECT_FALSE(frmStats->ComboBox2.Visible());
    EXPECT_EQ(frmStats->Chart().bars.back().value, 600);
    EXPECT_EQ(frmStats->PaintBox1.AccessibleName(), "Время в Интернете за последние 30 дней");
}

TEST_F(StatsWindowTest, TheCurrentCardItsOutlookAndTheCardsBefore) {
    StoreCardJournal();
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);

    EXPECT_EQ(frmStats->LabelCard.Caption(), "Текущая карточка");
    EXPECT_EQ(frmStats->LabelCardSet.Caption(), "10.12.2026 09:30");
    EXPECT_EQ(frmStats->LabelCardUsed.Caption(), "4:00:00 из 10:00:00");
    EXPECT_EQ(frmStats->LabelCardLeft.Caption(), "6:00:00");
    // 2 hours in the last 7 days: 6 hours last 21 days more.
    EXPECT_EQ(frmStats->LabelCardPerDay.Caption(), "0:17:09 в день (за 7 дн.)");
    EXPECT_EQ(frmStats->LabelCardPace.Caption(), "Хватит примерно до 07.01.2027");
    EXPECT_EQ(Rows(frmStats->ListViewCards),
              (std::vector<std::vector<std::string>>{
                  {"01.12.2026 10:00", "5:00:00", "5:00:00", "6:00:00"}}));

    // The same journal after a switch to the per-second mode: the card is one of the past.
    frmStats->Hide();
    registry.SetRaw(kProgramKey, kCardValue, reg::ValueType::Dword, DwordBytes(0));
    formMain->GetProgSetings();
    frmStats->Show();
    EXPECT_FALSE(frmStats->LabelCardSet.Visible());
    EXPECT_EQ(frmStats->ListViewCards.Items().size(), 2u);
    EXPECT_EQ(frmStats->ListViewCards.Items().front().Cell(0), "10.12.2026 09:30");
    EXPECT_EQ(frmStats->ListViewCards.Items().front().Cell(3), "—");
}

TEST_F(StatsWindowTest, ItFollowsTheCountOnlyWhileShownAndReadsTheJournalAgainWhenItGrew) {
    StorePerSecondJournal();
    StartProgram({"/hide"});
    platform.SetOnline(true);
    Tick();  // a new session: the journal grew before the window was shown
    ChooseTrayItem(kStatsItem);
    EXPECT_EQ(frmStats->LabelToday.Caption(), "0:10:01");
    EXPECT_TRUE(frmStats->Timer1.Enabled());

    Tick();
    EXPECT_EQ(frmStats->LabelToday.Caption(), "0:10:02");
    EXPECT_EQ(frmStats->LabelAll.Caption(), "1 дн. 06:26:42");
    EXPECT_EQ(frmStats->Chart().bars.back().value, 602);

    // Midnight while online: the journal marks the new day, and the window reads it again, so
    // that the seconds after midnight count for the new day, not for the last one it read.
    platform.clock = At({2026, 12, 18}, 0, 0, 0);
    Tick();
    platform.clock = At({2026, 12, 18}, 0, 0, 1);
    Tick();
    EXPECT_EQ(frmStats->LabelToday.Caption(), "0:00:02");
    EXPECT_EQ(frmStats->Chart().bars.back(), (ChartBar{"18", 2, true}));
    EXPECT_EQ(frmStats->ListViewDays.Items().back().Cells,
              (std::vector<std::string>{"18.12.2026", "Пт", "0:00:02"}));

    // Hidden, it does nothing: its timer stops and its texts stay as they were.
    frmStats->Button1.UserClick();
    EXPECT_FALSE(frmStats->Timer1.Enabled());
    Tick(3);
    EXPECT_EQ(frmStats->LabelToday.Caption(), "0:00:02");
    // Shown again, it starts from the store.
    formMain->N6.Click();
    EXPECT_EQ(frmStats->LabelToday.Caption(), "0:00:05");
}

TEST_F(StatsWindowTest, ExportSavesAllDaysOrTheMonthShownAndTellsAFailedWriteOnce) {
    StorePerSecondJournal();
    StartProgram({"/hide"});
    ChooseTrayItem(kStatsItem);

    // From the overview, every day; the dialog's first type is CSV.
    platform.saveDialogAnswers.push_back([](const SaveDialogCall&) {
        return SaveDialogChoice{"/home/u/all.csv", 0};
    });
    frmStats->Button2.UserClick();
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].request.suggestedName, "sekundar-all.csv");
    const std::string& csv = platform.files.at("/home/u/all.csv");
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte order mark first";
    EXPECT_NE(csv.find("2026-11-02;"), std::string::npos);
    EXPECT_NE(csv.find("2026-12-17;"), std::string::npos);

    // From the days' page, the month shown there, as JSON when that type is chosen.
    frmStats->PageControl1.SetActivePage(&frmStats->TabSheet2);
    platform.saveDialogAnswers.push_back([](const SaveDialogCall&) {
        return SaveDialogChoice{"/home/u/dec.json", 1};
    });
    frmStats->Button2.UserClick();
    EXPECT_EQ(platform.saveDialogs[1].request.suggestedName, "sekundar-2026-12.csv");
    const std::string& json = platform.files.at("/home/u/dec.json");
    EXPECT_EQ(json.rfind("{", 0), 0u);
    EXPECT_EQ(json.find("2026-11-02"), std::string::npos);

    // A cancelled dialog writes nothing; a failed write leaves the old file and one message.
    platform.saveDialogAnswers.push_back([](const SaveDialogCall&) { return std::nullopt; });
    frmStats->Button2.UserClick();
    EXPECT_EQ(platform.fileWrites, 2);
    platform.fileWriteResults.push_back(FileWriteResult::InUse);
    platform.saveDialogAnswers.push_back([](const SaveDialogCall&) {
        return SaveDialogChoice{"/home/u/all.csv", 0};
    });
    frmStats->Button2.UserClick();
    EXPECT_EQ(platform.files.at("/home/u/all.csv"), csv);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text,
              "Не удалось сохранить файл /home/u/all.csv.\n"
              "Файл открыт в другой программе. Закройте его и попробуйте еще раз.");
    platform.messageBoxes.clear();
}

}  // namespace
