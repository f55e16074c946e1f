// The fixture of every end-to-end test, with the steps that the tests' stories are told in.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e-windows/ConnectionControl.h"
#include "tests/e2e-windows/Registry.h"
#include "tests/e2e-windows/SekundarProcess.h"
#include "tests/e2e-windows/Text.h"
#include "tests/e2e-windows/Wait.h"
#include "tests/e2e-windows/Window.h"

namespace e2e {

inline constexpr UINT kTrayMessage = WM_USER + 100;  // 1124
inline constexpr int kTrayMenuReset = 4;
inline constexpr int kTrayMenuExit = 6;

// The per-second text for a whole number of seconds under the Russian time format.
std::string PerSecondText(int seconds);
// A counter after `seconds` online ticks: the floating sum of that many one-second steps.
double OneSecondSteps(int seconds);
// From the program's output, the report of a crash (from its first line on); empty if none.
std::string CrashReportIn(const std::string& output);

// Each test starts with no Sekundar running, no program key, no autostart value and every
// connection probe offline; whatever it started is ended afterwards, and the test fails when a
// copy printed a crash report.
class SekundarTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a copy and waits until start-up is over: its main window exists and it has ticked.
    SekundarProcess& Start(const std::vector<std::wstring>& arguments = {});
    // Starts a copy and waits for nothing (a second copy, which may end at once).
    SekundarProcess& Launch(const std::vector<std::wstring>& arguments = {});
    // Ends every copy started so far.
    void StopAll();

    // What the shell does with the tray icon: a double-click, and a menu item chosen by position
    // (1 is the first item) from the menu that releasing the right button opens.
    void DoubleClickTrayIcon(HWND main);
    void ChooseTrayMenuItem(const SekundarProcess& program, HWND main, int position);

    void ClickButton(HWND parent, std::string_view caption);
    // The program's message box, waited for; its text; a button pressed by its id (IDYES ...).
    HWND WaitForMessageBox(const SekundarProcess& program);
    std::string MessageBoxText(HWND box);
    void Press(HWND box, int buttonId);

    HWND Control(HWND parent, std::string_view caption);
    // The text of the main window's per-second line.
    std::string ShownCounter(HWND main);
    void AwaitShown(HWND window);
    void ExpectCentredOnDesktop(HWND window);

    ConnectionControl connection;

  private:
    std::vector<std::unique_ptr<SekundarProcess>> programs_;
};

}  // namespace e2e
