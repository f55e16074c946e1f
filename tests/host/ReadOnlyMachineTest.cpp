// A user who may read the machine's keys but not write them: what is reported, and what is kept.
#include "AppFixture.h"
#include "core/TimeText.h"

namespace {

const std::string kCannotCreateKey = "Failed to create key Software\\Sekundar.";

class ReadOnlyMachineTest : public AppTest {
  protected:
    std::vector<std::pair<std::string, std::optional<RegValue>>> Stored() const {
        std::vector<std::pair<std::string, std::optional<RegValue>>> values;
        for (const auto& name : {kCardValue, kInetTimeValue, kCardAllTimeValue, kCardNowTimeValue})
            values.emplace_back(name, registry.Raw(kProgramKey, name));
        values.emplace_back(kAutostartValue, registry.Raw(kRunKey, kAutostartValue));
        return values;
    }
    void Restart() {
        formMain->N3Click(nullptr);
        Application.Shutdown();
        platform.instanceClaimed = false;  // the first process has ended
        platform.messageBoxes.clear();
        StartProgram({"/hide"});
    }
};

// The start-up cannot open the keys, so it sees neither the entry nor the mode and fails on
// writing the mode; every later operation then fails to reach the program key. Each user action
// gets its own report, the silent ticks none, and the registry keeps what it held.
TEST_F(ReadOnlyMachineTest, FromTheStartEveryActionReportsOnceAndTheStoreIsKept) {
    StoreProgramKey(true, Hms(1, 0, 0), Hms(12, 0, 0), Hms(2, 0, 0));
    registry.SetRaw(kRunKey, kAutostartValue, reg::ValueType::String, {'x', 0, 0, 0});
    registry.machineReadOnly = true;
    const auto stored = Stored();

    StartProgram({"/hide"});
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Card'"});
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    EXPECT_FALSE(formMain->Meter.FCardMode);

    platform.SetOnline(true);
    Tick(5);
    EXPECT_EQ(platform.probeCalls, 5);
    EXPECT_EQ(ErrorBoxes().size(), 1u);

    platform.AnswerNext(TMsgBoxAnswer::Yes);
    formMain->Button1.UserClick();
    formMain->Button4.UserClick();
    EXPECT_TRUE(frmSetings->Visible());
    frmSetings->Button1.UserClick();
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_EQ(ErrorBoxes(),
              (std::vector<std::string>{"Failed to set data for 'Card'", kCannotCreateKey,
                                        kCannotCreateKey, kCannotCreateKey}));
    frmSetings->Button2.UserClick();
    Tick(2);
    EXPECT_EQ(ErrorBoxes().size(), 4u);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(registry.writeCount, 0);
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(ReadOnlyMachineTest, CardStoresThatFailAreReportedOncePerStreakAndLoseNoSecond) {
    StoreProgramKey(true, 0, Hms(1, 0, 0), 0);
    StartProgram({"/hide"});
    platform.SetOnline(true);
    registry.machineReadOnly = true;
    Tick(4);
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{kCannotCreateKey});
    EXPECT_EQ(formMain->Label6.Caption(), "0:00:04");  // the card is shown before it is stored
    EXPECT_EQ(StoredDouble("CardNowTime"), 0.0);

    registry.machineReadOnly = false;
    Tick();
    EXPECT_EQ(StoredDouble("CardNowTime"), SumOfSeconds(5));

    registry.machineReadOnly = true;
    Tick(2);
    EXPECT_EQ(ErrorBoxes().size(), 2u);
    registry.machineReadOnly = false;
    Tick();
    EXPECT_EQ(StoredDouble("CardNowTime"), SumOfSeconds(8));
    EXPECT_EQ(formMain->Label6.Caption(), "0:00:08");
}

TEST_F(ReadOnlyMachineTest, AFirstRunWithoutRightsIsAFirstRunAgainAtTheNextStart) {
    registry.machineReadOnly = true;
    StartProgram({"/hide"});
    Restart();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Sekundar'"});
    EXPECT_FALSE(registry.HasKey(kProgramKey));
    EXPECT_FALSE(RunValuePresent());
}

// Only the Run key refuses writes: the program cannot see the entry, so the box starts cleared;
// checking it is refused with a report, and the counting goes on regardless.
TEST_F(ReadOnlyMachineTest, AnUnwritableRunKeyFailsOnlyTheAutostartBox) {
    StoreProgramKey(false, Hms(0, 0, 10), 0, 0);
    registry.SetRaw(kRunKey, kAutostartValue, reg::ValueType::String, {'x', 0, 0, 0});
    registry.readOnlyKeys = {kRunKey};
    StartProgram({"/hide"});
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:10");

    formMain->CheckBox1.UserClick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to set data for 'Sekundar'"});
    EXPECT_TRUE(formMain->CheckBox1.Checked());
    platform.SetOnline(true);
    Tick(2);
    EXPECT_EQ(StoredDouble("InetTime"), Hms(0, 0, 10) + OneSecond + OneSecond);
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:12");

    formMain->CheckBox1.UserClick();
    EXPECT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(registry.Raw(kRunKey, kAutostartValue),
              (RegValue{reg::ValueType::String, {'x', 0, 0, 0}}));
}

}  // namespace
