// One running copy of Sekundar.exe, started by a test: its process, its windows, its end.
#include "tests/e2e-windows/SekundarProcess.h"

#include <tlhelp32.h>

#include <iostream>
#include <stdexcept>

#include "tests/e2e-windows/Text.h"
#include "tests/e2e-windows/Wait.h"
#include "tests/e2e-windows/Window.h"

namespace e2e {

namespace {

std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

// The program's own output goes to a file: a pipe that ctest reads must not outlive the test.
HANDLE OpenOutputLog() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(OutputLogPath().c_str(), FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr int kStartAttempts = 3;

// Without handles of the test's own, the output goes to the shared log.
bool StartOnce(const std::wstring& path, std::wstring commandLine, HANDLE output, HANDLE errors,
               PROCESS_INFORMATION& process, DWORD& error) {
    HANDLE log = output == nullptr ? OpenOutputLog() : INVALID_HANDLE_VALUE;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output != nullptr ? output : log;
    startup.hStdError = output != nullptr ? errors : log;
    const BOOL inherit = output != nullptr || log != INVALID_HANDLE_VALUE;
    const BOOL started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, inherit,
                                        0, nullptr, nullptr, &startup, &process);
    error = started ? 0 : GetLastError();
    if (log != INVALID_HANDLE_VALUE) {
        CloseHandle(log);
    }
    return started != FALSE;
}

void Terminate(HANDLE process) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
}

}  // namespace

std::wstring OutputLogPath() {
    return TestProgramFolder() + L"\\sekundar-e2e.log";
}

std::wstring SekundarPath() {
    return TestProgramPath(L"Sekundar.exe");
}

std::wstring TestProgramPath(const std::wstring& name) {
    return TestProgramFolder() + L"\\" + name;
}

void KillEverySekundar() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, L"Sekundar.exe") != 0) {
            continue;
        }
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (process != nullptr) {
            Terminate(process);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

SekundarProcess::SekundarProcess(const std::vector<std::wstring>& arguments)
    : SekundarProcess(SekundarPath(), arguments) {}

SekundarProcess::SekundarProcess(const std::wstring& path,
                                 const std::vector<std::wstring>& arguments)
    : SekundarProcess(path, arguments, nullptr, nullptr) {}

SekundarProcess::SekundarProcess(const std::vector<std::wstring>& arguments, HANDLE output,
                                 HANDLE errors)
    : SekundarProcess(SekundarPath(), arguments, output, errors) {}

SekundarProcess::SekundarProcess(const std::wstring& path,
                                 const std::vector<std::wstring>& arguments, HANDLE output,
                                 HANDLE errors) {
    std::wstring commandLine = L"\"" + path + L"\"";
    for (const auto& argument : arguments) {
        if (!argument.empty()) {
            commandLine += L" " + argument;
        }
    }
    DWORD error = 0;
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
        if (StartOnce(path, commandLine, output, errors, process_, error)) {
            processId_ = process_.dwProcessId;
            return;
        }
        if (error != ERROR_INTERNAL_ERROR) {
            break;
        }
        // Wine now and then fails to lay out a new process's address space ("failed to map the
        // shared user data"), before a single instruction of the program runs; starting it
        // again is what a user would do, and the program itself has not been tried yet.
        std::cerr << "Wine could not create the process (attempt " << attempt
                  << "), starting it again\n";
        Sleep(200);
    }
    throw std::runtime_error("cannot start " + Utf8(path) + ": error " + std::to_string(error));
}

SekundarProcess::~SekundarProcess() {
    Kill();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool SekundarProcess::IsRunning() const {
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD SekundarProcess::WaitForExit() const {
    Await([this] { return !IsRunning(); }, kActionTimeout, "the program to end");
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

void SekundarProcess::Suspend() const {
    if (SuspendThread(process_.hThread) == static_cast<DWORD>(-1)) {
        throw std::runtime_error("cannot hold up the program");
    }
}

void SekundarProcess::Resume() const {
    ResumeThread(process_.hThread);
}

void SekundarProcess::Kill() {
    if (IsRunning()) {
        Terminate(process_.hProcess);
    }
}

HWND SekundarProcess::WaitForMainWindow() const {
    HWND found = nullptr;
    Await(
        [&] {
            for (HWND window : TopLevelWindowsOf(processId_)) {
                if (WindowClass(window) == kMainClass && WindowText(window) == Utf8(kMainTitle)) {
                    found = window;
                    return true;
                }
            }
            if (!IsRunning()) {
                throw std::runtime_error("the program ended before its main window was found");
            }
            return false;
        },
        kStartTimeout, "the main window");
    return found;
}

HWND SekundarProcess::WaitForWindowOfClass(const wchar_t* className, const char* what) const {
    HWND found = nullptr;
    Await(
        [&] {
            found = FindVisibleWindowOf(processId_, className);
            return found != nullptr;
        },
        kActionTimeout, what);
    return found;
}

bool SekundarProcess::ShowsAnyWindow() const {
    for (HWND window : TopLevelWindowsOf(processId_)) {
        if (IsWindowVisible(window)) {
            return true;
        }
    }
    return false;
}

}  // namespace e2e
