// Times one start of a program: from CreateProcess until its main window can be found.
//
//   BenchStartup EXE CLASS TITLE [ARGUMENT]
//
// Prints "startup MILLISECONDS", then ends the program and waits until its window is gone, so
// that the next start begins from nothing.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kTimeoutMs = 30000;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// Polls every millisecond, so the figure is within about one poll of the window's creation.
bool AwaitWindow(const wchar_t* windowClass, const wchar_t* title, bool present) {
    const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
    while ((FindWindowW(windowClass, title) != nullptr) != present) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(1);
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4 || argc > 5) {
        std::fputs("usage: BenchStartup EXE CLASS TITLE [ARGUMENT]\n", stderr);
        return 2;
    }
    const wchar_t* windowClass = argv[2];
    const wchar_t* title = argv[3];
    if (!AwaitWindow(windowClass, title, false)) {
        std::fputs("a copy of the program is already running\n", stderr);
        return 1;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    if (argc == 5) {
        commandLine += L" " + std::wstring(argv[4]);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER launched;
    QueryPerformanceCounter(&launched);
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
        return 1;
    }
    const bool found = AwaitWindow(windowClass, title, true);
    LARGE_INTEGER seen;
    QueryPerformanceCounter(&seen);

    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, kTimeoutMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!found) {
        std::fputs("the program's window did not appear\n", stderr);
        return 1;
    }
    AwaitWindow(windowClass, title, false);
    std::printf("startup %.1f\n", Milliseconds(launched, seen));
    std::fflush(stdout);
    return 0;
}
