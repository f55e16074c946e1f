// The end of the program: "Выход" and close requests end it; the next start goes on counting.
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

TEST_F(SekundarTest, ExitFromTheTrayMenuEndsTheProgramAndTheNextStartContinues) {
    SekundarProcess& program = Start({L"/hide"});
    connection.AnswerNext(2, TRUE, kModem);
    connection.WaitUntilAnswered();

    ChooseTrayMenuItem(program, program.WaitForMainWindow(), kTrayMenuExit);
    EXPECT_EQ(program.WaitForExit(), 0u);

    HWND main = Start().WaitForMainWindow();
    EXPECT_EQ(ShownCounter(main), PerSecondText(2));
    connection.AnswerNext(1, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(3));
    EXPECT_EQ(ShownCounter(main), PerSecondText(3));
}

TEST_F(SekundarTest, CloseRequestFromAnotherProgramEndsIt) {
    SekundarProcess& program = Start();
    PostMessageW(program.WaitForMainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
