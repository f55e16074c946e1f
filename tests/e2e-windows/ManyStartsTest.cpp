// Many starts: ten copies at the same moment, and a new copy each time the running one ends;
// always exactly one runs, and the store is whole.
#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StandInTray.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace e2e {
namespace {

constexpr int kCopies = 10;
constexpr int kRestarts = 15;
// Each restart comes this much later into the end of the copy before it than the last did.
constexpr DWORD kRestartStepMs = 25;
constexpr int kHeldRestarts = 5;
// How long a new copy is given to come up while the old one is held up in its end.
constexpr DWORD kHeldUpMs = 4000;

bool HasMainWindow(const SekundarProcess& copy) {
    for (HWND window : TopLevelWindowsOf(copy.ProcessId())) {
        if (WindowClass(window) == kMainClass && WindowText(window) == Utf8(kMainTitle)) {
            return true;
        }
    }
    return false;
}

BOOL CALLBACK CountMainWindow(HWND window, LPARAM count) {
    if (WindowClass(window) == kMainClass && WindowText(window) == Utf8(kMainTitle)) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

// Main windows of the program on the desktop, whoever made them.
int MainWindowCount() {
    int count = 0;
    EnumWindows(CountMainWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Processes of the program, whoever started them.
int SekundarProcessCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot list the processes");
    }
    int count = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        count += lstrcmpiW(entry.szExeFile, L"Sekundar.exe") == 0 ? 1 : 0;
    }
    CloseHandle(snapshot);
    return count;
}

TEST_F(SekundarTest, TenCopiesStartedAtOnceLeaveOneRunningAndOneWholeStore) {
    std::vector<SekundarProcess*> copies;
    for (int i = 0; i < kCopies; ++i) {
        copies.push_back(&Launch());
    }
    const auto running = [&] {
        return std::count_if(copies.begin(), copies.end(),
                             [](const SekundarProcess* copy) { return copy->IsRunning(); });
    };
    Await([&] { return running() <= 1; }, kStartTimeout, "all copies but one to end");

    SekundarProcess* survivor = nullptr;
    for (SekundarProcess* copy : copies) {
        if (copy->IsRunning()) {
            survivor = copy;
        } else {
            EXPECT_EQ(copy->WaitForExit(), 0u);
        }
    }
    ASSERT_NE(survivor, nullptr) << "no copy kept running";
    survivor->WaitForMainWindow();
    // Well past the start-up of every copy.
    connection.WaitForTicks(2);
    EXPECT_TRUE(survivor->IsRunning());
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_EQ(SekundarProcessCount(), 1);

    EXPECT_EQ(ReadAllValues(kProgramKey), (std::map<std::wstring, RegValue>{
                                              {L"Card", RegValue::Dword(0)},
                                              {L"InetTime", RegValue::Time(0.0)},
                                              {L"CardAllTime", RegValue::Time(0.0)},
                                              {L"CardNowTime", RegValue::Time(0.0)},
                                          }));
    EXPECT_EQ(ReadValue(kRunKey, kRunValue),
              RegValue::String(L"\"" + SekundarPath() + L"\" /hide"));
}

// As the session's autostart right after a log-off, or a user who quits and starts again: the
// new copy meets the old one while it ends, and must not hand off to it.
TEST_F(SekundarTest, ACopyStartedAsTheRunningOneEndsKeepsRunning) {
    SekundarProcess* running = &Start({L"/hide"});
    for (int round = 0; round < kRestarts; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round + 1));
        PostMessageW(running->WaitForMainWindow(), WM_CLOSE, 0, 0);
        Sleep(round * kRestartStepMs);
        SekundarProcess& next = Launch({L"/hide"});
        EXPECT_EQ(running->WaitForExit(), 0u);
        next.WaitForMainWindow();
        EXPECT_EQ(MainWindowCount(), 1);
        EXPECT_EQ(SekundarProcessCount(), 1);
        running = &next;
    }
    // The last copy counts.
    connection.WaitForTicks(1);
    EXPECT_TRUE(running->IsRunning());
}

// The old copy is held up in its end, once it has taken its icon away but maybe still with its
// window, until the new copy has had time to come up: the new copy must not end with it.
TEST_F(SekundarTest, ACopyStartedWhileTheRunningOneIsHeldUpInItsEndKeepsRunning) {
    StandInTray tray;
    HANDLE held = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    SekundarProcess* running = &Start({L"/hide"});
    for (int round = 0; round < kHeldRestarts; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round + 1));
        SekundarProcess& ending = *running;
        HWND main = ending.WaitForMainWindow();
        tray.OnRecord([&ending, main, held](const TrayRecord& record) {
            if (record.message == NIM_DELETE && record.window == main) {
                ReplyMessage(TRUE);
                ending.Suspend();
                SetEvent(held);
            }
        });
        PostMessageW(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(WaitForSingleObject(held, 20'000), WAIT_OBJECT_0) << "the icon was not removed";
        SekundarProcess& next = Launch({L"/hide"});
        const DWORD start = GetTickCount();
        while (next.IsRunning() && !HasMainWindow(next) && GetTickCount() - start < kHeldUpMs) {
            Sleep(50);
        }
        ending.Resume();
        EXPECT_EQ(ending.WaitForExit(), 0u);
        next.WaitForMainWindow();
        EXPECT_EQ(MainWindowCount(), 1);
        EXPECT_EQ(SekundarProcessCount(), 1);
        running = &next;
    }
    tray.OnRecord(nullptr);
    CloseHandle(held);
}

}  // namespace
}  // namespace e2e
