// Starting hidden with "/hide", and the tray icon's double-click that shows the window.
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

TEST_F(SekundarTest, HiddenStartShowsNothingUntilTheTrayIconIsDoubleClicked) {
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    EXPECT_FALSE(program.ShowsAnyWindow());

    DoubleClickTrayIcon(main);
    AwaitShown(main);
    ExpectCentredOnDesktop(main);
    Await([main] { return GetForegroundWindow() == main; }, kActionTimeout,
          "the window to come to the front");
}

TEST_F(SekundarTest, OnlyTheExactFirstArgumentHides) {
    struct Case {
        const wchar_t* commandLineTail;  // as typed after the program's path
        bool hidden;
    };
    const Case cases[] = {
        {L"/hide", true},   {L"\"/hide\"", true}, {L"/HIDE", false},
        {L"/hidex", false}, {L"x /hide", false},  {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.commandLineTail));
        SekundarProcess& program = Start({c.commandLineTail});
        EXPECT_EQ(IsWindowVisible(program.WaitForMainWindow()) == FALSE, c.hidden);
        StopAll();
    }
}

}  // namespace
}  // namespace e2e
