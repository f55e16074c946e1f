// The system calls the program makes by name: mutex, windows, shell, cursor, command line.

#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/win32/NotifyIconRecord.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"

namespace {

HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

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

bool Win32Backend::InternetGetConnectedState(std::uint32_t& flags) {
    DWORD state = 0;
    const BOOL connected = ::InternetGetConnectedState(&state, 0);
    flags = state;
    return connected != FALSE;
}

MutexResult Win32Backend::CreateMutex(const std::string& name, bool initialOwner) {
    HANDLE mutex = CreateMutexW(nullptr, initialOwner ? TRUE : FALSE, Wide(name).c_str());
    const DWORD lastError = GetLastError();
    return {reinterpret_cast<std::uintptr_t>(mutex), lastError};
}

void Win32Backend::ReleaseMutex(std::uintptr_t handle) {
    ::ReleaseMutex(reinterpret_cast<HANDLE>(handle));
}

WindowHandle Win32Backend::FindWindow(const std::string& className, const std::string& title) {
    return reinterpret_cast<WindowHandle>(
        FindWindowW(Wide(className).c_str(), Wide(title).c_str()));
}

void Win32Backend::ShowWindow(WindowHandle window, int command) {
    ::ShowWindow(ToHwnd(window), command);
}

void Win32Backend::SetForegroundWindow(WindowHandle window) {
    ::SetForegroundWindow(ToHwnd(window));
}

bool Win32Backend::ShellNotifyIcon(std::uint32_t message, const NotifyIconData& data) {
    NOTIFYICONDATAW record = NotifyIconRecord(data);
    return Shell_NotifyIconW(message, &record) != FALSE;
}

void Win32Backend::ShellExecute(WindowHandle owner, const std::string& operation,
                                const std::string& file) {
    ShellExecuteW(ToHwnd(owner), Wide(operation).c_str(), Wide(file).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

TPoint Win32Backend::CursorPos() {
    POINT point;
    if (!GetCursorPos(&point))
        throw Exception(SystemErrorText(GetLastError()));
    return {point.x, point.y};
}

std::string Win32Backend::ExeName() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::vector<std::string> Win32Backend::Arguments() {
    std::vector<std::string> items = SplitCommandLine(Narrow(GetCommandLineW()));
    if (!items.empty())
        items.erase(items.begin());  // the program path
    return items;
}

IconHandle Win32Backend::ApplicationIcon() {
    if (icon_ == nullptr) {
        icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
        if (icon_ == nullptr)
            icon_ = LoadIconW(nullptr, IDI_APPLICATION);
    }
    return reinterpret_cast<IconHandle>(icon_);
}

std::uint32_t Win32Backend::RegisterWindowMessage(const std::string& name) {
    return RegisterWindowMessageW(Wide(name).c_str());
}
