// One running copy of Sekundar.exe, started by a test: its process, its windows, its end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

inline constexpr wchar_t kMainClass[] = L"TformMain";
inline constexpr wchar_t kMainTitle[] = L"Sekundar - счетчик времени в интернете";

// The program under test, beside the test program in the build tree.
std::wstring SekundarPath();
// Another program of the tests' own, beside the test program.
std::wstring TestProgramPath(const std::wstring& name);
// Ends every Sekundar.exe process, whoever started it.
void KillEverySekundar();
// The file that every started copy writes its output and error output to, and with them what
// Wine prints about the process (an unhandled exception, the debugger's report).
std::wstring OutputLogPath();

class SekundarProcess {
  public:
    // Starts the program; each argument goes on the command line as it is written, quotes and
    // all, and empty ones are left out. The program loads the wininet double beside it only when
    // the tests run with WINEDLLOVERRIDES=wininet=n,b in their Unix environment (ctest sets it):
    // Wine reads the overrides from there, not from the environment that CreateProcess passes.
    explicit SekundarProcess(const std::vector<std::wstring>& arguments);
    // Starts another program of the tests' own in the same way.
    SekundarProcess(const std::wstring& path, const std::vector<std::wstring>& arguments);
    // The same with the standard output and error going to these inheritable handles instead.
    SekundarProcess(const std::vector<std::wstring>& arguments, HANDLE output, HANDLE error);
    SekundarProcess(const std::wstring& path, const std::vector<std::wstring>& arguments,
                    HANDLE output, HANDLE error);
    // Ends the process if it still runs.
    ~SekundarProcess();
    SekundarProcess(const SekundarProcess&) = delete;
    SekundarProcess& operator=(const SekundarProcess&) = delete;

    bool IsRunning() const;
    DWORD ProcessId() const { return processId_; }
    // Waits for the process to end and gives its exit code.
    DWORD WaitForExit() const;
    void Kill();
    // Holds up the program's main thread where it is, and lets it go on.
    void Suspend() const;
    void Resume() const;

    // The main window found by its class and title, visible or not; waits for it to be created.
    HWND WaitForMainWindow() const;
    // The visible top-level window of the given class (a message box: "#32770"; a popup menu:
    // "#32768"), waited for.
    HWND WaitForWindowOfClass(const wchar_t* className, const char* what) const;
    // Whether any top-level window of the process is visible.
    bool ShowsAnyWindow() const;

  private:
    PROCESS_INFORMATION process_{};
    DWORD processId_ = 0;
};

}  // namespace e2e
