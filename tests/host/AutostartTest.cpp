// The autostart entry: the check box, the synchronisation at loads, and missing rights.
#include "AppFixture.h"

namespace {

using AutostartTest = AppTest;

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
