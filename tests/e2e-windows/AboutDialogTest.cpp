// The About dialog: modal from the main window, modeless from the tray menu, and what it shows.
#include <cstring>

#include "tests/e2e-windows/DialogWindow.h"
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

constexpr int kTrayMenuAbout = 5;

class AboutDialogTest : public SekundarTest {
  protected:
    HWND AwaitAbout(const SekundarProcess& program) {
        return program.WaitForWindowOfClass(L"TfrmAbout", "the About dialog");
    }

    // The dialog at its design place and size, with its texts; the maker's name and addresses
    // are build settings, so only their labels' beginnings are fixed.
    void ExpectContents(HWND about) {
        EXPECT_EQ(WindowText(about), "О программе");
        const RECT outer = OuterRect(about);
        EXPECT_EQ(outer.left, 352);
        EXPECT_EQ(outer.top, 135);
        RECT client{};
        GetClientRect(about, &client);
        EXPECT_EQ(client.right, 234);
        EXPECT_EQ(client.bottom, 152);
        for (const char* caption : {"Счетчик времени проведенного в интернете ", "ОК"}) {
            SCOPED_TRACE(caption);
            EXPECT_TRUE(IsWindowVisible(Control(about, caption)));
        }
        for (const char* prefix : {"Разработчик: ", "Web-сайт: ", "E-mail: "}) {
            SCOPED_TRACE(prefix);
            HWND label = FindChildByTextPrefix(about, prefix);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(IsWindowVisible(label));
            EXPECT_GT(WindowText(label).size(), std::strlen(prefix));
        }
        EXPECT_NE(WindowText(FindChildByTextPrefix(about, "E-mail: ")).find('@'),
                  std::string::npos);
    }

    static int AboutDialogsOf(HWND main) {
        DWORD processId = 0;
        GetWindowThreadProcessId(main, &processId);
        int count = 0;
        for (HWND window : TopLevelWindowsOf(processId)) {
            count += WindowClass(window) == L"TfrmAbout" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AboutDialogTest, TheButtonOpensItModallyUntilOk) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    ClickButton(main, "О программе");
    HWND about = AwaitAbout(program);
    ExpectContents(about);
    EXPECT_FALSE(IsWindowEnabled(main));

    ClickButton(about, "ОК");
    AwaitDialogClosed(about, main);
}

TEST_F(AboutDialogTest, TheTrayOpensItModelesslyAndTheButtonCannotMakeItModal) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    ChooseTrayMenuItem(program, main, kTrayMenuAbout);
    HWND about = AwaitAbout(program);
    ExpectContents(about);
    EXPECT_TRUE(IsWindowEnabled(main));

    ClickButton(main, "О программе");
    HWND box = WaitForMessageBox(program);
    EXPECT_EQ(WindowText(box), "Sekundar");
    EXPECT_EQ(MessageBoxText(box), "Cannot make a visible window modal.");
    Press(box, IDOK);
    Await([=] { return IsWindowEnabled(main) && IsWindowEnabled(about); }, kActionTimeout,
          "both windows to be usable again");
    EXPECT_TRUE(IsWindowVisible(about));

    // Asked for again from the tray, the open dialog comes forward; no second one is made.
    ChooseTrayMenuItem(program, main, kTrayMenuAbout);
    Await([about] { return GetForegroundWindow() == about; }, kActionTimeout,
          "the About dialog to come to the front");
    EXPECT_EQ(AboutDialogsOf(main), 1);

    ClickButton(about, "ОК");
    AwaitDialogClosed(about, main);
}

}  // namespace
}  // namespace e2e
