// The end after every window was used: each way of closing ends the program cleanly.
#include "tests/e2e-windows/DialogWindow.h"
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

constexpr int kTrayMenuAbout = 5;

enum class Ending { TrayExit, CloseRequest, AltF4OnAnotherControl };

class ShutdownTest : public SekundarTest, public ::testing::WithParamInterface<Ending> {
  protected:
    // The settings dialog with its mode changed, then the About dialog modal from the button
    // and modeless from the tray; each one closed again.
    void UseEveryWindow(const SekundarProcess& program, HWND main) {
        ClickButton(main, "Настройка");
        HWND settings = program.WaitForWindowOfClass(L"TfrmSetings", "the settings dialog");
        ClickButton(settings, "По карточке");
        Await([settings] { return OuterSize(settings).cy == 454; }, kActionTimeout,
              "the card layout");
        ClickButton(settings, "Закрыть");
        AwaitDialogClosed(settings, main);

        ClickButton(main, "О программе");
        HWND about = program.WaitForWindowOfClass(L"TfrmAbout", "the About dialog");
        ClickButton(about, "ОК");
        AwaitDialogClosed(about, main);

        ChooseTrayMenuItem(program, main, kTrayMenuAbout);
        about = program.WaitForWindowOfClass(L"TfrmAbout", "the About dialog");
        ClickButton(about, "ОК");
        AwaitDialogClosed(about, main);
    }

    void End(const SekundarProcess& program, HWND main, Ending ending) {
        switch (ending) {
            case Ending::TrayExit:
                ChooseTrayMenuItem(program, main, kTrayMenuExit);
                break;
            case Ending::CloseRequest:
                PostMessageW(main, WM_CLOSE, 0, 0);
                break;
            case Ending::AltF4OnAnotherControl:
                // Tab takes the focus from "Обнулить", where Alt+F4 would only hide the window;
                // the keys are handled in the order they were posted. Bit 29: Alt is held.
                PostMessageW(main, WM_KEYDOWN, VK_TAB, 1);
                PostMessageW(main, WM_SYSKEYDOWN, VK_F4, 1 | 1 << 29);
                break;
        }
    }
};

TEST_P(ShutdownTest, EndsWithoutAFaultAfterEveryWindowWasUsed) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    UseEveryWindow(program, main);

    End(program, main, GetParam());
    EXPECT_EQ(program.WaitForExit(), 0u);
    // The fixture's end fails the test when the program printed a crash report.
}

INSTANTIATE_TEST_SUITE_P(EachWay, ShutdownTest,
                         ::testing::Values(Ending::TrayExit, Ending::CloseRequest,
                                           Ending::AltF4OnAnotherControl),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             switch (info.param) {
                                 case Ending::TrayExit:
                                     return "TrayExit";
                                 case Ending::CloseRequest:
                                     return "CloseRequest";
                                 case Ending::AltF4OnAnotherControl:
                                     return "AltF4OnAnotherControl";
                             }
                             return "";
                         });

}  // namespace
}  // namespace e2e
