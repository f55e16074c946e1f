// A stored counter that is no finite number: reported once, kept, counted again after the reset.
#include <limits>

#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StoredCounters.h"

namespace e2e {
namespace {

TEST_F(SekundarTest, ANonFiniteCounterIsReportedOnceKeptAndCountsFromZeroAfterTheReset) {
    WriteProgramKey(false, 0.0, 0.0, 0.0);
    const RegValue nan = RegValue::Time(std::numeric_limits<double>::quiet_NaN());
    WriteValue(kProgramKey, L"InetTime", nan);

    SekundarProcess& program = Launch({L"/hide"});
    HWND box = WaitForMessageBox(program);
    EXPECT_EQ(WindowText(box), "Sekundar");
    EXPECT_EQ(MessageBoxText(box), "Invalid data type for 'InetTime'");
    Press(box, IDOK);
    HWND main = program.WaitForMainWindow();

    connection.AnswerNext(3, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), nan);
    EXPECT_FALSE(program.ShowsAnyWindow());  // no second report

    ChooseTrayMenuItem(program, main, kTrayMenuReset);
    Press(WaitForMessageBox(program), IDYES);
    connection.WaitForTicks(1);
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(0.0));
    connection.AnswerNext(2, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(2));
    EXPECT_EQ(ShownCounter(main), PerSecondText(2));
}

}  // namespace
}  // namespace e2e
