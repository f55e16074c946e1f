// The settings dialog: showing, the panel layouts, OK in both modes, closing, failures.
#include "AppFixture.h"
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
    EXPECT_EQ(frmSetings->Height(), 211);
    EXPECT_TRUE(frmSetings->Panel2.Visible());
    EXPECT_FALSE(frmSetings->Panel1.Visible());
    EXPECT_EQ(frmSetings->Panel2.Left(), 8);
    EXPECT_EQ(frmSetings->Panel2.Top(), 72);
    EXPECT_EQ(frmSetings->DateTimePicker1.Time(), Hms(2, 0, 0));  // whole days dropped
    EXPECT_EQ(frmSetings->DateTimePicker2.Time(), Hms(10, 0, 0));
    EXPECT_EQ(frmSetings->DateTimePicker3.Time(), Hms(3, 0, 0));
}

TEST_F(SettingsDialogTest, PerSecondModeShowsItsPanelEvenWhenNoButtonChanged) {
    StartShownWith(false, 0, 0, 0);
    Open();
    EXPECT_TRUE(frmSetings->RadioButton1.Checked());
    EXPECT_EQ(frmSetings->Height(), 195);
    EXPECT_TRUE(frmSetings->Panel1.Visible());
    EXPECT_FALSE(frmSetings->Panel2.Visible());
    frmSetings->RadioButton1.UserClick();  // already selected: nothing changes
    EXPECT_EQ(frmSetings->Height(), 195);
}

TEST_F(SettingsDialogTest, ClosingStoresNothingAndTheNextShowingSelectsTheStoredMode) {
    StartShownWith(false, Hms(1, 0, 0), 0, 0);
    Open();
    frmSetings->RadioButton2.UserClick();
    EXPECT_EQ(frmSetings->Height(), 211);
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
    EXPECT_EQ(formMain->Height(), 170);
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Label7.Caption(), "-1:00:00");
    formMain->Timer1Timer(nullptr);  // used more than the total: the notice blinks
    EXPECT_TRUE(formMain->Label9.Visible());
}

TEST_F(SettingsDialogTest, OkInPerSecondModeLosesWholeDaysAndOverwritesTicksCountedMeanwhile) {
    StartShownWith(true, 1 + Hms(2, 0, 0), Hms(9, 0, 0), Hms(4, 0, 0));
    Open();
    frmSetings->RadioButton1.UserClick();
    platform.SetOnline(true);
    Tick(3);  // card mode still: the used time grows while the dialog is open
    frmSetings->Button1.UserClick();
    EXPECT_EQ(StoredDouble("InetTime"), Hms(2, 0, 0));
    EXPECT_EQ(StoredDouble("CardNowTime"), Hms(4, 0, 0) + OneSecond + OneSecond + OneSecond);
    EXPECT_FALSE(formMain->Meter.FCardMode);
    EXPECT_EQ(formMain->Height(), 145);
    EXPECT_FALSE(formMain->Panel1.Visible());
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 2:00:00");
    EXPECT_EQ(platform.CurrentTip(), "Время работы в Интернете: 2:00:00");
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
