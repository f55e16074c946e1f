// The reset of the counter: the question it asks, and what each answer leaves.
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

constexpr char kQuestion[] = "Вы действительно хотите обнулить счетчик времени в Интернете ?";

TEST_F(SekundarTest, ResetZeroesTheCounterOnlyWhenAnsweredYes) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    connection.AnswerNext(2, TRUE, kModem);
    connection.WaitUntilAnswered();

    ClickButton(main, "Обнулить");
    HWND box = WaitForMessageBox(program);
    EXPECT_EQ(WindowText(box), "Вопрос");
    EXPECT_EQ(MessageBoxText(box), kQuestion);
    Press(box, IDNO);
    // The handler has finished once the next tick runs.
    connection.WaitForTicks(1);
    EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(2));
    EXPECT_EQ(ShownCounter(main), PerSecondText(2));

    ClickButton(main, "Обнулить");
    Press(WaitForMessageBox(program), IDYES);
    connection.WaitForTicks(1);
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(0.0));
    EXPECT_EQ(ShownCounter(main), PerSecondText(0));
}

TEST_F(SekundarTest, TicksGoOnWhileTheQuestionIsOpenAndYesStillZeroes) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    ClickButton(main, "Обнулить");
    HWND box = WaitForMessageBox(program);
    connection.AnswerNext(2, TRUE, kModem);
    connection.WaitUntilAnswered();
    EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(2));
    EXPECT_EQ(ShownCounter(main), PerSecondText(2));

    Press(box, IDYES);
    connection.WaitForTicks(1);
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(0.0));
    EXPECT_EQ(ShownCounter(main), PerSecondText(0));
}

TEST_F(SekundarTest, ResetFromTheTrayMenuWorksWhileTheWindowIsHidden) {
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    connection.AnswerNext(1, TRUE, kModem);
    connection.WaitUntilAnswered();

    ChooseTrayMenuItem(program, main, kTrayMenuReset);
    HWND box = WaitForMessageBox(program);
    EXPECT_EQ(MessageBoxText(box), kQuestion);
    Press(box, IDYES);
    connection.WaitForTicks(1);
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(0.0));
    EXPECT_EQ(ShownCounter(main), PerSecondText(0));
    EXPECT_FALSE(IsWindowVisible(main));
}

}  // namespace
}  // namespace e2e
