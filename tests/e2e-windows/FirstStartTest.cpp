// The first start on a machine: the program key, the autostart entry and the window as it opens.
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

TEST_F(SekundarTest, FirstStartCreatesTheStoreAndTheAutostartEntryAndShowsTheWindow) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    EXPECT_EQ(ReadValue(kProgramKey, L"Card"), RegValue::Dword(0));
    for (const wchar_t* name : {L"InetTime", L"CardAllTime", L"CardNowTime"}) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_EQ(ReadValue(kProgramKey, name), RegValue::Time(0.0));
    }
    EXPECT_EQ(ReadAllValues(kProgramKey).size(), 4u);
    EXPECT_EQ(ReadValue(kRunKey, kRunValue),
              RegValue::String(L"\"" + SekundarPath() + L"\" /hide"));

    EXPECT_EQ(SendTo(Control(main, "Запускать при старте Windows"), BM_GETCHECK), BST_CHECKED);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(WindowText(main), "Sekundar - счетчик времени в интернете");
    const RECT outer = OuterRect(main);
    EXPECT_EQ(outer.bottom - outer.top, 145);
    EXPECT_TRUE(IsWindowVisible(Control(main, PerSecondText(0))));
    ExpectCentredOnDesktop(main);
}

}  // namespace
}  // namespace e2e
