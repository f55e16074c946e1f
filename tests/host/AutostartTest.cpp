// The autostart entry: the check box, the synchronisation at loads, and missing rights.
#include "AppFixture.h"
#include "core/Counters.h"

namespace {

using AutostartTest = AppTest;

// An entry kept apart from the store, as a desktop's autostart file is, in a folder that may
// refuse writes.
class EntryApart : public LaunchAtLogin {
  public:
    bool on = false;
    bool switchedOff = false;
    bool writable = false;
    std::vector<std::string> writes;

    bool IsOn() override { return on; }
    bool SwitchedOff() override { return switchedOff; }
    bool KeptInStore() const override { return false; }
    void TurnOn(const std::string& commandLine, bool) override {
        writes.push_back(commandLine);
        if (!writable)
            throw ERegistryException("Failed to set data for 'Sekundar'");
        on = true;
        switchedOff = false;
    }
    void TurnOff() override {
        if (writable)
            on = false;
    }
};

class EntryApartTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        platform.launchAtLoginInUse = &entry;
        entry.on = entry.switchedOff = entry.writable = false;
        entry.writes.clear();
    }
    EntryApart entry;
};

// A write of the entry that fails costs only the entry: one report, and the start loads the
// store (creating it on a first start) and counts.
TEST_F(EntryApartTest, AFailedWriteOfTheEntryIsReportedOnceAndTheStartGoesOn) {
    struct Case {
        const char* name;
        bool storeExists;
        bool entryOn;  // an entry of another command is there
        std::size_t writes;
    };
    const Case cases[] = {
        {"first start, no entry", false, false, 1},
        {"first start, entry there", false, true, 3},
        {"entry there", true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.storeExists)
            StoreProgramKey(false, Hms(1, 0, 0), 0, 0);
        entry.on = c.entryOn;
        StartProgram();
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Sekundar'"});
        EXPECT_EQ(entry.writes.size(), c.writes);
        EXPECT_EQ(formMain->CheckBox1.Checked(), c.entryOn);
        EXPECT_TRUE(registry.HasKey(kProgramKey));
        platform.SetOnline(true);
        Tick(3);
        const double from = c.storeExists ? Hms(1, 0, 0) : 0;
        EXPECT_EQ(StoredDouble(kInetTimeValue), AddSecond(AddSecond(AddSecond(from))));
        EXPECT_EQ(ErrorBoxes().size(), 1u);
        TearDown();
    }
}

TEST_F(EntryApartTest, AfterAFailedFirstWriteCheckingTheBoxReportsAgain) {
    StartProgram();
    platform.messageBoxes.clear();
    formMain->CheckBox1.UserClick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Sekundar'"});
    entry.writable = true;
    formMain->CheckBox1.UserClick();
    formMain->CheckBox1.UserClick();
    EXPECT_TRUE(entry.on);
    EXPECT_EQ(ErrorBoxes().size(), 1u);
}

// The first start turns the launch at login on, but not one that the user's desktop keeps off.
TEST_F(EntryApartTest, TheFirstStartLeavesAnEntryThatTheDesktopSwitchedOff) {
    entry.writable = true;
    entry.switchedOff = true;
    StartProgram();
    EXPECT_TRUE(entry.writes.empty());
    EXPECT_TRUE(entry.switchedOff);
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    EXPECT_TRUE(registry.HasKey(kProgramKey));
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(AutostartTest, TheBoxWritesAndDeletesTheEntryAtOnceAndFlushed) {
    StartProgram();
    registry.log.clear();
    formMain->CheckBox1.UserClick();
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    EXPECT_FALSE(RunValuePresent());
    EXPECT_EQ(registry.log,
              (std::vector<std::string>{"delete " + kRunKey + "\\Sekundar", "flush " + kRunKey}));
    formMain->CheckBox1.UserClick();  // deleting an absent value would be silent too
    EXPECT_TRUE(RunValuePresent());

    // A moved executable: the entry names the path it was started from last.
    platform.exeName = "D:\\Моя папка\\Sekundar.exe";
    formMain->CheckBox1.UserClick();
    formMain->CheckBox1.UserClick();
    EXPECT_EQ(RunValueText(), "\"D:\\Моя папка\\Sekundar.exe\" /hide");
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(AutostartTest, AClearedBoxStaysClearedAtTheNextStart) {
    StartProgram();
    formMain->CheckBox1.UserClick();
    formMain->N3Click(nullptr);
    Application.Shutdown();
    platform.instanceClaimed = false;
    registry.log.clear();
    StartProgram();
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    for (const auto& entry : registry.log)
        EXPECT_EQ(entry.find("Run"), std::string::npos) << entry;
    EXPECT_FALSE(RunValuePresent());
}

TEST_F(AutostartTest, AnEntryRemovedOutsideIsNoticedAtTheNextLoad) {
    StartProgram();
    registry.SetRaw(kRunKey, "Other", reg::ValueType::String, {0, 0});
    registry.DeleteKey(kRunKey);
    registry.AddKey(kRunKey);
    formMain->Button4.UserClick();
    frmSetings->Button1.UserClick();
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    EXPECT_FALSE(RunValuePresent());
}

TEST_F(AutostartTest, WithoutWriteRightsCheckingReportsAndClearingIsSilent) {
    StoreProgramKey(false, 0, 0, 0);
    registry.machineReadOnly = true;
    StartProgram();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Card'"});
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    platform.messageBoxes.clear();

    formMain->CheckBox1.UserClick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Sekundar'"});
    EXPECT_TRUE(formMain->CheckBox1.Checked());
    formMain->CheckBox1.UserClick();
    EXPECT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_FALSE(formMain->CheckBox1.Checked());
}

TEST_F(AutostartTest, WithoutWriteRightsAFirstRunFailsAndStaysAFirstRun) {
    registry.machineReadOnly = true;
    StartProgram();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Sekundar'"});
    EXPECT_FALSE(registry.HasKey(kProgramKey));
    EXPECT_TRUE(formMain->Visible());
    platform.SetOnline(true);
    Tick(3);
    EXPECT_EQ(ErrorBoxes().size(), 1u);  // nothing was loaded, so nothing is counted or saved
}

}  // namespace
