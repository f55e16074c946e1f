// The fixture of every end-to-end test, with the steps that the tests' stories are told in.
#include "tests/e2e-windows/SekundarTest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

constexpr char kPerSecondCaption[] = "Время работы в Интернете:";

std::string ReadOutputLog() {
    std::ifstream file(std::filesystem::path(OutputLogPath()), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::string CrashReportIn(const std::string& output) {
    // Wine's own line when an exception is not handled, the debugger's report that follows it,
    // and the heap checking's finding of a damaged block.
    for (const char* mark : {"Unhandled ", "starting debugger", "err:heap:"}) {
        const std::size_t at = output.find(mark);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t begin = output.rfind('\n', at);
        return output.substr(begin == std::string::npos ? 0 : begin + 1);
    }
    return {};
}

std::string PerSecondText(int seconds) {
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    return std::string(kPerSecondCaption) + " " + time;
}

double OneSecondSteps(int seconds) {
    double sum = 0.0;
    for (int i = 0; i < seconds; ++i) {
        sum += 1.0 / 86400;
    }
    return sum;
}

void SekundarTest::SetUp() {
    KillEverySekundar();
    // Emptied, not deleted: a debugger that reported on the last test may still hold it open.
    HANDLE log =
        CreateFileW(OutputLogPath().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        CloseHandle(log);
    }
    DeleteKeyTree(kProgramKey);
    DeleteValue(kRunKey, kRunValue);
}

void SekundarTest::TearDown() {
    StopAll();
    const std::string report = CrashReportIn(ReadOutputLog());
    EXPECT_EQ(report, "") << "a copy of the program crashed; its output from there on:\n" << report;
}

SekundarProcess& SekundarTest::Start(const std::vector<std::wstring>& arguments) {
    SekundarProcess& program = Launch(arguments);
    program.WaitForMainWindow();
    // The timer ticks only once the message loop runs, after the whole start-up.
    connection.WaitForTicks(1);
    return program;
}

SekundarProcess& SekundarTest::Launch(const std::vector<std::wstring>& arguments) {
    programs_.push_back(std::make_unique<SekundarProcess>(arguments));
    return *programs_.back();
}

void SekundarTest::StopAll() {
    for (auto& program : programs_) {
        program->Kill();
    }
}

void SekundarTest::DoubleClickTrayIcon(HWND main) {
    PostMessageW(main, kTrayMessage, 1, WM_LBUTTONDBLCLK);
}

void SekundarTest::ChooseTrayMenuItem(const SekundarProcess& program, HWND main, int position) {
    // Posted: the program stays inside the menu's loop until an item is chosen.
    PostMessageW(main, kTrayMessage, 1, WM_RBUTTONUP);
    HWND menu = program.WaitForWindowOfClass(L"#32768", "the tray menu");
    // The first Down selects the first item.
    for (int i = 0; i < position; ++i) {
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    }
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    Await([menu] { return !IsWindowVisible(menu); }, kActionTimeout, "the tray menu to close");
}

void SekundarTest::ClickButton(HWND parent, std::string_view caption) {
    // Posted: a click may open a modal box, and then a sent message would not return.
    PostMessageW(Control(parent, caption), BM_CLICK, 0, 0);
}

HWND SekundarTest::WaitForMessageBox(const SekundarProcess& program) {
    return program.WaitForWindowOfClass(L"#32770", "a message box");
}

std::string SekundarTest::MessageBoxText(HWND box) {
    return WindowText(GetDlgItem(box, 0xFFFF));
}

void SekundarTest::Press(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (button == nullptr) {
        throw std::runtime_error("the message box has no button " + std::to_string(buttonId));
    }
    PostMessageW(button, BM_CLICK, 0, 0);
    Await([box] { return !IsWindow(box) || !IsWindowVisible(box); }, kActionTimeout,
          "the message box to close");
}

HWND SekundarTest::Control(HWND parent, std::string_view caption) {
    HWND control = FindChildByText(parent, caption);
    if (control == nullptr) {
        throw std::runtime_error("no control \"" + std::string(caption) + "\"");
    }
    return control;
}

std::string SekundarTest::ShownCounter(HWND main) {
    HWND label = FindChildByTextPrefix(main, kPerSecondCaption);
    if (label == nullptr) {
        throw std::runtime_error("the main window has no per-second line");
    }
    return WindowText(label);
}

void SekundarTest::AwaitShown(HWND window) {
    Await([window] { return IsWindowVisible(window) != FALSE; }, kActionTimeout,
          "the window to be shown");
}

void SekundarTest::ExpectCentredOnDesktop(HWND window) {
    const RECT desktop = OuterRect(GetDesktopWindow());
    const RECT outer = OuterRect(window);
    // Centring divides by two; either rounding is the centre.
    EXPECT_NEAR(outer.left + outer.right, desktop.left + desktop.right, 1);
    EXPECT_NEAR(outer.top + outer.bottom, desktop.top + desktop.bottom, 1);
}

}  // namespace e2e
