// The settings dialog: showing, the panel layouts, OK in both modes, closing, failures.
#include "AppFixture.h"
#include "core/JournalStore.h"
#include "core/TariffStore.h"
#include "core/TimeText.h"

namespace {

class SettingsDialogTest : public AppTest {
  protected:
    void Open() { formMain->Button4.UserClick(); }
};

TEST_F(SettingsDialogTest, ShowingSelectsTheStoredModeAndLoadsAllThreeFields) {
    StartShownWith(true, 1 + Hms(2, 0, 0), Hms(10, 0, 0), Hms(3, 0, 0));
    Open();
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_EQ(frmSetings->Caption(), "Настройка программы");
    EXPECT_TRUE(frmSetings->RadioButton2.Checked());
    EXPECT_FALSE(frmSetings->RadioButton1.Checked());
    EXPECT_EQ(frmSetings->Width(), 273);
    EXPECT_EQ(frmSetings->Height(), 454);
    EXPECT_TRUE(frmSetings->Panel2.Visible());
    EXPECT_FALSE(frmSetings->Panel1.Visible());
    EXPECT_EQ(frmSetings->Panel2.Left(), 8);
    EXPECT_EQ(frmSetings->Panel2.Top(), 72);
    // The card's warning, under the card panel: on, at 10 minutes, when nothing is stored.
    EXPECT_TRUE(frmSetings->Panel3.Visible());
    EXPECT_EQ(frmSetings->Panel3.Left(), 8);
    EXPECT_TRUE(frmSetings->CardDaysPanel.Visible());
    EXPECT_FALSE(frmSetings->InetDaysPanel.Visible());
    EXPECT_EQ(frmSetings->CardDaysPanel.Top(),
              frmSetings->Panel2.Top() + frmSetings->Panel2.Height() + 7);
    EXPECT_EQ(frmSetings->Panel3.Top(),
              frmSetings->CardDaysPanel.Top() + frmSetings->CardDaysPanel.Height() + 7);
    EXPECT_EQ(frmSetings->CheckBox1.Caption(), "Предупреждать, когда останется");
    EXPECT_TRUE(frmSetings->CheckBox1.Checked());
    EXPECT_EQ(frmSetings->DateTimePicker4.SecondsOfDay(), 600);
    EXPECT_TRUE(frmSetings->DateTimePicker4.Enabled());
    EXPECT_EQ(frmSetings->DateTimePicker1.Time(), Hms(2, 0, 0));  // the days beside it
    EXPECT_EQ(frmSetings->InetDays.Text(), "1");
    EXPECT_EQ(frmSetings->DateTimePicker2.Time(), Hms(10, 0, 0));
    EXPECT_EQ(frmSetings->DateTimePicker3.Time(), Hms(3, 0, 0));
}

TEST_F(SettingsDialogTest, PerSecondModeShowsItsPanelEvenWhenNoButtonChanged) {
    StartShownWith(false, 0, 0, 0);
    Open();
    EXPECT_TRUE(frmSetings->RadioButton1.Checked());
    EXPECT_EQ(frmSetings->Height(), 271);
    EXPECT_TRUE(frmSetings->Panel1.Visible());
    EXPECT_TRUE(frmSetings->InetDaysPanel.Visible());
    EXPECT_EQ(frmSetings->InetDaysPanel.Top(),
              frmSetings->Panel1.Top() + frmSetings->Panel1.Height() + 7);
    EXPECT_FALSE(frmSetings->Panel2.Visible());
    EXPECT_FALSE(frmSetings->CardDaysPanel.Visible());
    EXPECT_FALSE(frmSetings->Panel3.Visible());
    frmSetings->RadioButton1.UserClick();  // already selected: nothing changes
    EXPECT_EQ(frmSetings->Height(), 271);
}

TEST_F(SettingsDialogTest, ClosingStoresNothingAndTheNextShowingSelectsTheStoredMode) {
    StartShownWith(false, Hms(1, 0, 0), 0, 0);
    Open();
    frmSetings->RadioButton2.UserClick();
    EXPECT_EQ(frmSetings->Height(), 454);
    frmSetings->CheckBox1.UserClick();
    const int writes = registry.writeCount;
    frmSetings->Button2.UserClick();
    EXPECT_FALSE(frmSetings->Visible());
    frmSetings->UserCloseRequest();
    EXPECT_EQ(registry.writeCount, writes);
    Open();
    EXPECT_TRUE(frmSetings->RadioButton1.Checked());
    EXPECT_FALSE(frmSetings->UserKeyDown(TKey::Escape, 0));  // no cancel button
}

TEST_F(SettingsDialogTest, OkInCardModeStoresTheCardAndSwitchesTheMainWindow) {
    StartShownWith(false, Hms(1, 0, 0), 0, 0);
    Open();
    frmSetings->RadioButton2.UserClick();
    frmSetings->DateTimePicker2.UserSetSecondsOfDay(5 * 3600);
    frmSetings->DateTimePicker3.UserSetSecondsOfDay(6 * 3600);
    formMain->Label9.Show();
    frmSetings->Button1.UserClick();
    EXPECT_FALSE(frmSetings->Visible());
    EXPECT_EQ(registry.Raw(kProgramKey, "Card")->data, DwordBytes(1));
    EXPECT_EQ(StoredDouble("CardAllTime"), 5 * 3600 / 86'400.0);
    EXPECT_EQ(StoredDouble("CardNowTime"), 6 * 3600 / 86'400.0);
    EXPECT_EQ(StoredDouble("InetTime"), Hms(1, 0, 0));
    EXPECT_TRUE(formMain->Meter.FCardMode);
    EXPECT_EQ(formMain->Height(), 202);
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Label7.Caption(), "-1:00:00");
    formMain->Timer1Timer(nullptr);  // used more than the total: the notice blinks
    EXPECT_TRUE(formMain->Label9.Visible());
    EXPECT_EQ(registry.Raw(kProgramKey, "CardWarn")->data, DwordBytes(1));
    EXPECT_EQ(StoredDouble("CardWarnTime"), 600 / 86'400.0);
}

// The warning's settings are stored with the card, shown as stored, and the time field is
// usable only while the warning is on; "OK" in per-second mode stores none of them.
TEST_F(SettingsDialogTest, TheCardsWarningIsSetBesideTheCard) {
    StartShownWith(true, 0, Hms(1, 0, 0), 0);
    Open();
    frmSetings->CheckBox1.UserClick();
    EXPECT_FALSE(frmSetings->DateTimePicker4.Enabled());
    frmSetings->CheckBox1.UserClick();
    EXPECT_TRUE(frmSetings->DateTimePicker4.Enabled());
    frmSetings->DateTimePicker4.UserSetSecondsOfDay(1800);
    frmSetings->Button1.UserClick();
    EXPECT_EQ(StoredDouble("CardWarnTime"), 1800 / 86'400.0);
    Open();
    EXPECT_EQ(frmSetings->DateTimePicker4.SecondsOfDay(), 1800);
    frmSetings->CheckBox1.UserClick();
    frmSetings->Button1.UserClick();
    EXPECT_EQ(registry.Raw(kProgramKey, "CardWarn")->data, DwordBytes(0));
    Open();
    EXPECT_FALSE(frmSetings->CheckBox1.Checked());
    EXPECT_FALSE(frmSetings->DateTimePicker4.Enabled());

    frmSetings->RadioButton1.UserClick();
    frmSetings->CheckBox1.UserClick();
    frmSetings->Button1.UserClick();
    EXPECT_EQ(registry.Raw(kProgramKey, "CardWarn")->data, DwordBytes(0));
}

// "OK" with other card times is a new card, warned of again; with the times as shown, even
// after seconds counted meanwhile, it is the same card.
TEST_F(SettingsDialogTest, OkWithOtherCardTimesArmsTheWarningsAgain) {
    StartShownWith(true, 0, Hms(0, 15, 0), Hms(0, 5, 0));
    Tick();
    ASSERT_EQ(platform.notifications.size(), 1u);
    const struct {
        const char* name;
        std::function<void()> edit;
        std::size_t notifications;
    } cases[] = {
        {"unchanged, counted meanwhile",
         [&] {
             platform.SetOnline(true);
             Tick(3);
         },
         1},
        // The seconds counted meanwhile were kept: 0:05:03 is what the field shows.
        {"the same used time typed again",
         [] {
             frmSetings->DateTimePicker3.UserSetSecondsOfDay(1);
             frmSetings->DateTimePicker3.UserSetSecondsOfDay(303);
         },
         1},
        {"a new used time", [] { frmSetings->DateTimePicker3.UserSetSecondsOfDay(360); }, 2},
        {"a new total", [] { frmSetings->DateTimePicker2.UserSetSecondsOfDay(840); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.edit();
        frmSetings->Button1.UserClick();
        platform.SetOnline(false);
        Tick();
        EXPECT_EQ(platform.notifications.size(), c.notifications);
    }
}

// "OK" stores what the fields hold, days and time of day: a counter whose fields were left as
// shown keeps its stored value bit for bit, seconds counted meanwhile included, and the journal
// records no event for it.
TEST_F(SettingsDialogTest, OkKeepsTheWholeDaysOfEveryCounter) {
    const double day = 1.0;
    const double tenYears = 3652 + Hms(7, 8, 9);
    const struct {
        const char* name;
        double value;
        const char* days;
        int seconds;
    } counters[] = {
        {"zero", 0, "0", 0},
        {"a second short of a day", Hms(23, 59, 59), "0", 86399},
        {"one day", day, "1", 0},
        {"75 days", SumOfSeconds(75 * 86400 + 16 * 3600 + 22 * 60 + 49), "75", 58969},
        {"ten years", tenYears, "3652", 25689},
    };
    for (const auto& c : counters) {
        for (const bool card : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (card ? ", card" : ", per second"));
            StartShownWith(card, c.value, c.value, c.value / 2);
            Open();
            TEdit& days = card ? frmSetings->CardAllDays : frmSetings->InetDays;
            TDateTimePicker& time =
                card ? frmSetings->DateTimePicker2 : frmSetings->DateTimePicker1;
            EXPECT_EQ(days.Text(), c.days);
            EXPECT_EQ(time.SecondsOfDay(), c.seconds);
            const std::size_t marks = ReadJournal().marks.size();
            frmSetings->Button1.UserClick();
            EXPECT_FALSE(frmSetings->Visible());
            const double stored = StoredDouble(card ? "CardAllTime" : "InetTime");
            EXPECT_EQ(std::memcmp(&stored, &c.value, sizeof stored), 0) << stored;
            EXPECT_EQ(ReadJournal().marks.size(), marks);

            // Set by hand: days and the time of day make the counter.
            Open();
            days.UserSetText(" 12 ");
            time.UserSetSecondsOfDay(3600);
            frmSetings->Button1.UserClick();
            EXPECT_EQ(StoredDouble(card ? "CardAllTime" : "InetTime"), 12 + Hms(1, 0, 0));
            EXPECT_EQ(ReadJournal().marks.size(), marks + 1);
            TearDown();
            SetUp();
        }
    }
}

TEST_F(SettingsDialogTest, OkKeepsTicksCountedMeanwhileInAnUntouchedCounter) {
    StartShownWith(true, 1 + Hms(2, 0, 0), Hms(9, 0, 0), Hms(4, 0, 0));
    Open();
    platform.SetOnline(true);
    Tick(3);  // the used time grows while the dialog is open
    frmSetings->Button1.UserClick();
    EXPECT_EQ(StoredDouble("CardNowTime"), Hms(4, 0, 0) + OneSecond + OneSecond + OneSecond);
    EXPECT_EQ(formMain->Meter.FCardNowTime, StoredDouble("CardNowTime"));

    // Typed over, the field's value wins, as typed.
    Open();
    Tick(2);
    frmSetings->DateTimePicker3.UserSetSecondsOfDay(60);
    frmSetings->Button1.UserClick();
    EXPECT_EQ(StoredDouble("CardNowTime"), Hms(0, 1, 0));
}

TEST_F(SettingsDialogTest, OkInPerSecondModeSwitchesTheMainWindowAndKeepsTheCounter) {
    StartShownWith(true, 1 + Hms(2, 0, 0), Hms(9, 0, 0), Hms(4, 0, 0));
    Open();
    frmSetings->RadioButton1.UserClick();
    frmSetings->Button1.UserClick();
    EXPECT_EQ(StoredDouble("InetTime"), 1 + Hms(2, 0, 0));
    EXPECT_FALSE(formMain->Meter.FCardMode);
    EXPECT_EQ(formMain->Height(), 145);
    EXPECT_FALSE(formMain->Panel1.Visible());
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 2:00:00");
    EXPECT_EQ(platform.CurrentTip(), "Время работы в Интернете: 2:00:00");
}

// Days that do not read are named, with the focus on their field and nothing stored.
TEST_F(SettingsDialogTest, DaysThatDoNotReadKeepTheDialogOpenWithNothingStored) {
    for (const char* text : {"", "-1", "1.5", "100000", "два", "99999999"}) {
        SCOPED_TRACE(text);
        StartShownWith(true, 0, Hms(10, 0, 0), 0);
        Open();
        frmSetings->CardNowDays.UserSetText(text);
        const int writes = registry.writeCount;
        frmSetings->Button1.UserClick();
        EXPECT_EQ(ErrorBoxes(),
                  std::vector<std::string>{"Прошло, дней: введите целое число от 0 до 99999."});
        EXPECT_TRUE(frmSetings->Visible());
        EXPECT_EQ(frmSetings->ActiveControl, &frmSetings->CardNowDays);
        EXPECT_EQ(registry.writeCount, writes);
        TearDown();
        SetUp();
    }
}

// A counter that could not be read is neither counted nor kept: "OK" stores what the dialog
// showed over it, so that counting starts again.
TEST_F(SettingsDialogTest, OkStoresOverACounterThatCouldNotBeRead) {
    StoreProgramKey(false, 0, 0, 0);
    registry.SetRaw(kProgramKey, "InetTime", reg::ValueType::Binary, {1, 2, 3});
    StartProgram();
    Open();
    frmSetings->Button1.UserClick();
    EXPECT_EQ(StoredDouble("InetTime"), 0.0);
    platform.SetOnline(true);
    Tick();
    EXPECT_EQ(StoredDouble("InetTime"), OneSecond);
}

// A warning that would come at once is stored only when the user agrees.
TEST_F(SettingsDialogTest, AWarningLongerThanTheCardIsStoredOnlyWhenTheUserAgrees) {
    StartShownWith(true, 0, Hms(0, 5, 0), 0);
    Open();
    ASSERT_EQ(frmSetings->DateTimePicker4.SecondsOfDay(), 600);
    frmSetings->Button1.UserClick();  // answered No
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text,
              "Предупреждение за 0:10:00 — больше всего времени карточки (0:05:00): оно придёт "
              "сразу. Сохранить так?");
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_EQ(frmSetings->ActiveControl, &frmSetings->DateTimePicker4);
    platform.AnswerNext(TMsgBoxAnswer::Yes);
    frmSetings->Button1.UserClick();
    EXPECT_FALSE(frmSetings->Visible());
    // With days on the card the warning fits, and nothing is asked.
    Open();
    frmSetings->CardAllDays.UserSetText("1");
    frmSetings->Button1.UserClick();
    EXPECT_EQ(platform.messageBoxes.size(), 2u);
    EXPECT_EQ(StoredDouble("CardAllTime"), 1 + Hms(0, 5, 0));
}

// Every field carries the name of its label for assistive tools.
TEST_F(SettingsDialogTest, EveryFieldIsNamedByItsLabel) {
    StartShownWith(true, 0, 0, 0);
    const std::vector<const TWinControl*> fields = {
        &frmSetings->DateTimePicker1, &frmSetings->DateTimePicker2, &frmSetings->DateTimePicker3,
        &frmSetings->DateTimePicker4, &frmSetings->Edit1,           &frmSetings->InetDays,
        &frmSetings->CardAllDays,     &frmSetings->CardNowDays};
    for (const TWinControl* field : fields)
        EXPECT_FALSE(field->AccessibleName.empty());
    EXPECT_EQ(frmSetings->CardAllDays.AccessibleName, "Всего, дней");
    EXPECT_EQ(frmSetings->DateTimePicker4.AccessibleName, "Предупреждать, когда останется");
}

TEST_F(SettingsDialogTest, AModeOfTheWrongTypeIsReportedAndTheDialogOpensUnchanged) {
    StartShownWith(false, Hms(1, 0, 0), 0, 0);
    Open();
    frmSetings->Button2.UserClick();
    registry.SetRaw(kProgramKey, "Card", reg::ValueType::String, {'1', 0, 0, 0});
    frmSetings->DateTimePicker1.UserSetSecondsOfDay(42);
    Open();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Invalid data type for 'Card'"});
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_EQ(frmSetings->DateTimePicker1.SecondsOfDay(), 42);
}

TEST_F(SettingsDialogTest, AFailingStoreKeepsTheDialogOpenAndTheMainWindowAsItWas) {
    StartShownWith(false, Hms(1, 0, 0), 0, 0);
    Open();
    frmSetings->RadioButton2.UserClick();
    formMain->Label9.Show();
    registry.machineReadOnly = true;
    frmSetings->Button1.UserClick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to create key Software\\Sekundar."});
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_TRUE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Height(), 145);
}

// The price's panel and the button to the tariff dialog lie under the described panels, which
// keep their places.
TEST_F(SettingsDialogTest, ThePriceAndTheTariffButtonLieUnderTheModesPanels) {
    StartShownWith(false, 0, 0, 0);
    Open();
    EXPECT_FALSE(frmSetings->Panel4.Visible());
    EXPECT_EQ(frmSetings->Button3.Caption(), "Тариф…");
    EXPECT_EQ(frmSetings->Button3.Top(),
              frmSetings->InetDaysPanel.Top() + frmSetings->InetDaysPanel.Height() + 7);
    frmSetings->RadioButton2.UserClick();
    EXPECT_EQ(frmSetings->Panel2.Top(), 72);
    EXPECT_EQ(frmSetings->CardDaysPanel.Top(), 176);
    EXPECT_EQ(frmSetings->Panel3.Top(), 248);
    EXPECT_TRUE(frmSetings->Panel4.Visible());
    EXPECT_EQ(frmSetings->Panel4.Top(), frmSetings->Panel3.Top() + frmSetings->Panel3.Height() + 7);
    EXPECT_EQ(frmSetings->Button3.Top(),
              frmSetings->Panel4.Top() + frmSetings->Panel4.Height() + 7);
    const auto order = frmSetings->TabOrderList();
    EXPECT_EQ(order.back(), &frmSetings->Button3);
    EXPECT_EQ(order[order.size() - 2], &frmSetings->Edit1);
}

// The card's price is stored with a new card, or when it was changed; the dialog shows what an
// hour and the time left cost.
TEST_F(SettingsDialogTest, TheCardsPriceIsStoredWithTheCardAndTellsWhatItsTimeCosts) {
    StartShownWith(true, 0, Hms(10, 0, 0), Hms(4, 0, 0));
    Open();
    EXPECT_EQ(frmSetings->Edit1.Text(), "");
    EXPECT_EQ(frmSetings->Label7.Caption(), "");
    frmSetings->Edit1.UserSetText("150");
    EXPECT_EQ(frmSetings->Label7.Caption(), "Час 15,00 руб., осталось на 90,00 руб.");
    frmSetings->DateTimePicker3.UserSetSecondsOfDay(0);
    EXPECT_EQ(frmSetings->Label7.Caption(), "Час 15,00 руб., осталось на 150,00 руб.");
    frmSetings->Button1.UserClick();
    EXPECT_EQ(LoadBillingSettings().cardPrice, 15'000);

    // Shown again as stored; emptied, it is no longer stored and shows no costs.
    Open();
    EXPECT_EQ(frmSetings->Edit1.Text(), "150,00");
    frmSetings->Edit1.UserSetText("");
    EXPECT_EQ(frmSetings->Label7.Caption(), "");
    frmSetings->Button1.UserClick();
    EXPECT_EQ(LoadBillingSettings().cardPrice, std::nullopt);
}

// A currency changed in the tariff dialog, opened from this one, shows in the card's line at once.
TEST_F(SettingsDialogTest, TheCardsLineFollowsTheCurrencyOfTheTariffDialog) {
    StartShownWith(true, 0, Hms(10, 0, 0), Hms(4, 0, 0));
    Open();
    frmSetings->Edit1.UserSetText("150");
    ASSERT_EQ(frmSetings->Label7.Caption(), "Час 15,00 руб., осталось на 90,00 руб.");
    frmSetings->Button3.UserClick();
    frmTariff->Currency.UserSetText("грн.");
    frmTariff->OkButton.UserClick();
    ASSERT_FALSE(frmTariff->Visible());
    EXPECT_EQ(frmSetings->Label7.Caption(), "Час 15,00 грн., осталось на 90,00 грн.");
}

TEST_F(SettingsDialogTest, ACardPriceThatDoesNotReadKeepsTheDialogOpenWithNothingStored) {
    StartShownWith(true, 0, Hms(10, 0, 0), 0);
    Open();
    frmSetings->DateTimePicker2.UserSetSecondsOfDay(3600);
    frmSetings->Edit1.UserSetText("15,555");
    EXPECT_EQ(frmSetings->Label7.Caption(), "");
    const int writes = registry.writeCount;
    frmSetings->Button1.UserClick();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].rfind("Цена карточки: ", 0), 0u) << ErrorBoxes()[0];
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_EQ(frmSetings->ActiveControl, &frmSetings->Edit1);
    EXPECT_EQ(registry.writeCount, writes);
    EXPECT_EQ(StoredDouble("CardAllTime"), Hms(10, 0, 0));
    // In per-second mode the card's field is not used, nor read.
    frmSetings->RadioButton1.UserClick();
    frmSetings->Button1.UserClick();
    EXPECT_FALSE(frmSetings->Visible());
}

}  // namespace

namespace {

// The mode group is one tab stop, entered at the selected mode.
TEST_F(SettingsDialogTest, TheFocusEntersTheModeGroupAtTheSelectedMode) {
    StartShownWith(true, 0, 0, 0);
    Open();
    EXPECT_EQ(frmSetings->ActiveControl, &frmSetings->RadioButton2);
    const auto order = frmSetings->TabOrderList();
    EXPECT_EQ(std::count(order.begin(), order.end(), &frmSetings->RadioButton1), 0);
}

}  // namespace
