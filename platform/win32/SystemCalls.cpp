// Services by meaning over the system: connection, single instance, shell, cursor, command line.
#include "platform/Exceptions.h"
#include "platform/win32/Meanings.h"
#include "platform/win32/TrayIconPeer.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/Win32CommandLine.h"

namespace {

// The system's own text for an error code, without the line break it ends with.
std::string SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text =
        length == 0 ? L"System error " + std::to_wstring(code) : std::wstring(buffer, length);
    if (buffer != nullptr)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return Narrow(text);
}

}  // namespace

bool Win32Backend::QueryConnectionState(ConnectionState& state) {
    DWORD flags = 0;
    const BOOL connected = InternetGetConnectedState(&flags, 0);
    state = ConnectionStateOf(flags);
    return connected != FALSE;
}

// The named mutex "Vostrel" marks a running copy. The copy that creates it keeps owning it
// until it begins to end, so a later copy can wait for that end; the system hands the ownership
// on when a copy ends in any other way. Any error counts as "another copy runs".
bool Win32Backend::ClaimSingleInstance() {
    instanceMutex_ = CreateMutexW(nullptr, TRUE, L"Vostrel");
    return GetLastError() == 0;
}

// Of the copies that wait, the system gives the mutex to one. An abandoned mutex is one whose
// owner ended without letting go: this copy owns it all the same.
bool Win32Backend::AwaitSingleInstance(std::chrono::milliseconds limit) {
    if (instanceMutex_ == nullptr)
        return false;
    const DWORD result = WaitForSingleObject(instanceMutex_, static_cast<DWORD>(limit.count()));
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void Win32Backend::ReleaseSingleInstance() {
    if (instanceMutex_ == nullptr)
        return;
    ::ReleaseMutex(instanceMutex_);
    CloseHandle(instanceMutex_);
    instanceMutex_ = nullptr;
}

// A window that went away with its copy, or that was never there, took nothing.
bool Win32Backend::ActivateRunningInstance(const std::string& mainWindowClass,
                                           const std::string& mainWindowTitle) {
    HWND running = FindWindowW(Wide(mainWindowClass).c_str(), Wide(mainWindowTitle).c_str());
    ::ShowWindow(running, SW_SHOWNORMAL);
    ::SetForegroundWindow(running);
    return running != nullptr && IsWindow(running);
}

// The shell's error boxes, if any, belong to the form the user is working in.
void Win32Backend::OpenDocument(const std::string& target) {
    HWND active = GetActiveWindow();
    HWND owner = FormOf(active) != nullptr ? active : nullptr;
    ShellExecuteW(owner, L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::unique_ptr<TrayIconPeer> Win32Backend::CreateTrayIconPeer(TrayIconEvents& events,
                                                               WindowHandle owner) {
    return std::make_unique<Win32TrayIcon>(events, reinterpret_cast<HWND>(owner),
                                           reinterpret_cast<HICON>(ApplicationIcon()),
                                           [](DWORD message, const NOTIFYICONDATAW& record) {
                                               NOTIFYICONDATAW copy = record;
                                               return Shell_NotifyIconW(message, &copy) != FALSE;
                                           });
}

TPoint Win32Backend::CursorPos() {
    POINT point;
    if (!GetCursorPos(&point))
        throw Exception(SystemErrorText(GetLastError()));
    return {point.x, point.y};
}

std::string Win32Backend::ExeName() {
    return ProgramPath();
}

std::vector<std::string> Win32Backend::Arguments() {
    return ProcessArguments();
}

IconHandle Win32Backend::ApplicationIcon() {
    if (icon_ == nullptr) {
        icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
        if (icon_ == nullptr)
            icon_ = LoadIconW(nullptr, IDI_APPLICATION);
    }
    return reinterpret_cast<IconHandle>(icon_);
}
