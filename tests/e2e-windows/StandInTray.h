// A stand-in for the shell's notification area: a window of the task bar's class, which Wine's
// Shell_NotifyIcon finds and sends each record to as WM_COPYDATA; it writes them down.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// One record as the shell received it: Wine's copy of the NOTIFYICONDATA fields.
struct TrayRecord {
    DWORD message = 0;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
    HWND window = nullptr;
    UINT id = 0;
    UINT flags = 0;
    std::wstring tip;
    std::wstring info;
    std::wstring infoTitle;
    DWORD infoFlags = 0;
};

// Lives on a thread of its own, which answers the shell's messages while the test waits. It
// stands in front of Wine's own task bar window, which the program's calls then do not reach.
class StandInTray {
  public:
    StandInTray();
    ~StandInTray();
    StandInTray(const StandInTray&) = delete;
    StandInTray& operator=(const StandInTray&) = delete;

    // The records received so far, oldest first.
    std::vector<TrayRecord> Records() const;
    // The balloons among them (records with NIF_INFO).
    std::vector<TrayRecord> Balloons() const;
    // Runs on the tray's thread for each record from now on, once it is written down, while
    // the program still waits for its answer.
    void OnRecord(std::function<void(const TrayRecord&)> action);

  private:
    static DWORD WINAPI Run(void* self);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Receive(const COPYDATASTRUCT& data);

    mutable CRITICAL_SECTION lock_;
    std::vector<TrayRecord> records_;
    std::function<void(const TrayRecord&)> onRecord_;
    HANDLE thread_ = nullptr;
    HANDLE ready_ = nullptr;
    DWORD threadId_ = 0;
};

}  // namespace e2e
