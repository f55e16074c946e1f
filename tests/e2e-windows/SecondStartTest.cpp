// A second start while a copy runs: the running copy's window comes forward, the second ends.
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

TEST_F(SekundarTest, SecondStartShowsTheRunningCopyAndEndsWithoutWriting) {
    SekundarProcess& first = Start({L"/hide"});
    HWND main = first.WaitForMainWindow();

    // "/hide" is not even read by a second copy.
    for (const wchar_t* arguments : {L"", L"/hide"}) {
        SCOPED_TRACE(Utf8(arguments));
        ASSERT_FALSE(IsWindowVisible(main));
        // Marks that the start-up of a copy would overwrite: it rewrites the autostart entry and
        // restores a missing value.
        WriteValue(kRunKey, kRunValue, RegValue::String(L"marker"));
        DeleteValue(kProgramKey, L"CardAllTime");
        const auto stored = ReadAllValues(kProgramKey);

        SekundarProcess& second = Launch({arguments});
        EXPECT_EQ(second.WaitForExit(), 0u);
        AwaitShown(main);
        // The window that carries the taskbar button owns the main window; it follows.
        HWND taskbarWindow = GetWindow(main, GW_OWNER);
        ASSERT_NE(taskbarWindow, nullptr);
        Await([taskbarWindow] { return IsWindowVisible(taskbarWindow) != FALSE; }, kActionTimeout,
              "the taskbar button to appear");
        Await([main] { return GetForegroundWindow() == main; }, kActionTimeout,
              "the window to come to the front");
        EXPECT_EQ(ReadAllValues(kProgramKey), stored);
        EXPECT_EQ(ReadValue(kRunKey, kRunValue), RegValue::String(L"marker"));

        // "Закрыть" hides a window that only the second copy showed, and its taskbar button.
        ClickButton(main, "Закрыть");
        Await([main] { return !IsWindowVisible(main); }, kActionTimeout, "the window to hide");
        Await([taskbarWindow] { return !IsWindowVisible(taskbarWindow); }, kActionTimeout,
              "the taskbar button to go");
        EXPECT_FALSE(first.ShowsAnyWindow());
    }
    EXPECT_TRUE(first.IsRunning());
}

}  // namespace
}  // namespace e2e
