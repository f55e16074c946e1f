// Keys that refuse writes, as for a user who may read the machine's keys but not write them.
#include "tests/e2e-windows/KeyRights.h"
#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StoredCounters.h"

namespace e2e {
namespace {

constexpr char kAutostartBox[] = "Запускать при старте Windows";
constexpr char kCannotCreateKey[] = "Failed to create key Software\\Sekundar.";

class WriteRightsTest : public SekundarTest {
  protected:
    // The error report that the program shows now, answered; its text.
    std::string AnswerErrorBox(const SekundarProcess& program) {
        HWND box = WaitForMessageBox(program);
        EXPECT_EQ(WindowText(box), "Sekundar");
        std::string text = MessageBoxText(box);
        Press(box, IDOK);
        return text;
    }

    // The visible message boxes of the copy that owns `main`.
    static int OpenBoxes(HWND main) {
        DWORD processId = 0;
        GetWindowThreadProcessId(main, &processId);
        int count = 0;
        for (HWND window : TopLevelWindowsOf(processId)) {
            count += IsWindowVisible(window) && WindowClass(window) == L"#32770" ? 1 : 0;
        }
        return count;
    }

    static bool AutostartBoxChecked(HWND main) {
        return SendTo(FindChildByText(main, kAutostartBox), BM_GETCHECK) == BST_CHECKED;
    }
};

// The start-up cannot open the keys, so it sees neither the entry nor the mode, and it fails on
// writing the mode. The counters are not loaded, so the ticks store nothing and report nothing;
// an action that needs the program key fails to open or create it. The registry keeps it all.
TEST_F(WriteRightsTest, WithoutRightsTheStartReportsTheModeAndAResetTheKey) {
    WriteProgramKey(false, OneSecondSteps(7), 0.0, 0.0);
    WriteValue(kRunKey, kRunValue, RegValue::String(L"marker"));
    const auto stored = ReadAllValues(kProgramKey);
    WritesDenied programKey(kProgramKey);
    WritesDenied runKey(kRunKey);

    SekundarProcess& program = Launch({L"/hide"});
    EXPECT_EQ(AnswerErrorBox(program), "Failed to set data for 'Card'");
    HWND main = program.WaitForMainWindow();
    EXPECT_FALSE(AutostartBoxChecked(main));

    connection.AnswerNext(3, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_FALSE(program.ShowsAnyWindow());

    ChooseTrayMenuItem(program, main, kTrayMenuReset);
    Press(WaitForMessageBox(program), IDYES);
    EXPECT_EQ(AnswerErrorBox(program), kCannotCreateKey);
    connection.WaitForTicks(1);
    EXPECT_FALSE(program.ShowsAnyWindow());
    EXPECT_TRUE(program.IsRunning());
    EXPECT_EQ(ReadAllValues(kProgramKey), stored);
    EXPECT_EQ(ReadValue(kRunKey, kRunValue), RegValue::String(L"marker"));
}

// A store that fails on every tick is reported once, and the box gets no twin while it is open.
// The count goes on in memory, so the first store that succeeds again holds every second.
TEST_F(WriteRightsTest, StoresThatFailAreReportedOncePerStreakAndNoSecondIsLost) {
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    connection.AnswerNext(2, TRUE, kModem);
    connection.WaitUntilAnswered();
    {
        WritesDenied programKey(kProgramKey);
        connection.AnswerNext(3, TRUE, kModem);
        HWND box = WaitForMessageBox(program);
        EXPECT_EQ(MessageBoxText(box), kCannotCreateKey);
        connection.WaitUntilAnswered();
        EXPECT_EQ(OpenBoxes(main), 1);
        // Per-second mode shows a second only once it is stored.
        EXPECT_EQ(ShownCounter(main), PerSecondText(2));
        Press(box, IDOK);
        connection.AnswerNext(2, TRUE, kModem);
        connection.WaitUntilAnswered();
        EXPECT_FALSE(program.ShowsAnyWindow());
        EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(2));
    }
    connection.AnswerNext(1, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(8));
    EXPECT_EQ(ShownCounter(main), PerSecondText(8));
    EXPECT_FALSE(program.ShowsAnyWindow());

    // A new streak is reported anew.
    WritesDenied programKey(kProgramKey);
    connection.AnswerNext(1, TRUE, kModem);
    EXPECT_EQ(AnswerErrorBox(program), kCannotCreateKey);
}

// The first-run step writes the entry before it creates the program key; refused, it leaves no
// key behind, so the next start is a first run again.
TEST_F(WriteRightsTest, AFirstRunThatCannotWriteTheEntryIsAFirstRunAgain) {
    WritesDenied runKey(kRunKey);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        SekundarProcess& program = Launch({L"/hide"});
        EXPECT_EQ(AnswerErrorBox(program), "Failed to set data for 'Sekundar'");
        connection.AnswerNext(2, TRUE, kModem);
        connection.WaitUntilAnswered();
        EXPECT_FALSE(program.ShowsAnyWindow());
        EXPECT_TRUE(ReadAllValues(kProgramKey).empty());
        EXPECT_EQ(ReadValue(kRunKey, kRunValue), std::nullopt);
        StopAll();
    }
}

// Only the Run key refuses writes: checking the box is reported, and the counting goes on.
TEST_F(WriteRightsTest, AnUnwritableRunKeyRefusesTheAutostartBoxAndCountingGoesOn) {
    WriteProgramKey(false, OneSecondSteps(4), 0.0, 0.0);
    WritesDenied runKey(kRunKey);
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    EXPECT_EQ(OpenBoxes(main), 0);
    EXPECT_FALSE(AutostartBoxChecked(main));

    ClickButton(main, kAutostartBox);
    EXPECT_EQ(AnswerErrorBox(program), "Failed to set data for 'Sekundar'");
    EXPECT_TRUE(AutostartBoxChecked(main));
    connection.AnswerNext(2, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(6));
    EXPECT_EQ(ShownCounter(main), PerSecondText(6));
    EXPECT_EQ(OpenBoxes(main), 0);
    EXPECT_EQ(ReadValue(kRunKey, kRunValue), std::nullopt);
}

}  // namespace
}  // namespace e2e
