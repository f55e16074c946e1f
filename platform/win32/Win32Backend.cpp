// The Win32 backend's core: the one instance, the application window, peers and screen metrics.
#include "platform/win32/Win32Backend.h"

#include "platform/Application.h"
#include "platform/Timer.h"
#include "platform/win32/LocalClock.h"
#include "platform/win32/LocaleItems.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowPeers.h"

// Never destroyed: forms and timers that are freed at the very end of the process still
// talk to the backend then.
Win32Backend& Win32Platform() {
    static Win32Backend* const backend = new Win32Backend();
    return *backend;
}

WindowApi& PlatformWindows() {
    return Win32Platform();
}

ConnectionApi& PlatformConnection() {
    return Win32Platform();
}

SessionApi& PlatformSession() {
    return Win32Platform();
}

RegistryApi& PlatformRegistry() {
    return Win32Platform().Registry();
}

LaunchAtLogin& PlatformLaunchAtLogin() {
    return Win32Platform().StartAtLogin();
}

FileApi& PlatformFiles() {
    return Win32Platform().Files();
}

Win32Backend::Win32Backend() = default;

Win32Backend::~Win32Backend() {
    if (applicationWindow_ != nullptr)
        DestroyWindow(applicationWindow_);
}

TimeFormat Win32Backend::CurrentTimeFormat() {
    return timeFormat_.Current();
}

// Read each time: a number is read from the user only now and then, and so a change of the
// regional settings counts at once. Without the item, the separator of the invariant locale.
std::string Win32Backend::DecimalSeparator() {
    const std::string separator = LocaleItem(LOCALE_SDECIMAL);
    return separator.empty() ? "." : separator;
}

LocalMoment Win32Backend::Now() {
    return ClockNow();
}

int Win32Backend::OffsetMinutesAt(std::int64_t utc) {
    return ClockOffsetAt(utc);
}

std::unique_ptr<FormPeer> Win32Backend::CreateFormPeer(TForm& form) {
    return MakeFormPeer(*this, form);
}

// A form inside a form does not occur; forms have form peers.
std::unique_ptr<ControlPeer> Win32Backend::CreateControlPeer(TControl& control) {
    if (control.Kind() == ControlKind::Form)
        return nullptr;
    return MakeControlPeer(control);
}

TPoint Win32Backend::FrameSize(const TForm& form) {
    RECT rect = {0, 0, 0, 0};
    AdjustWindowRectEx(&rect, FormStyle(form), FALSE, FormExStyle(form));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

TPoint Win32Backend::DesktopSize() {
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width > 0 && height > 0)
        return {width, height};
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TForm* Win32Backend::FormOf(HWND window) const {
    const auto found = forms_.find(window);
    return found == forms_.end() ? nullptr : found->second;
}

// The application window is a zero-size popup with a caption: invisible on screen, but while
// it is shown the task bar gives it a button, with the application's title and icon. Forms
// are owned by it and so never get buttons of their own.
HWND Win32Backend::ApplicationWindow() {
    if (applicationWindow_ != nullptr)
        return applicationWindow_;
    static constexpr const wchar_t* kClassName = L"SekundarApplication";
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = reinterpret_cast<HICON>(ApplicationIcon());
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    applicationWindow_ = CreateWindowExW(
        0, kClassName, Wide(Application.Title).c_str(),
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU, GetSystemMetrics(SM_CXSCREEN) / 2,
        GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    return applicationWindow_;
}

LRESULT CALLBACK Win32Backend::ApplicationWindowProc(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32Backend*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->ApplicationMessage(window, message, wParam, lParam);
}

LRESULT Win32Backend::ApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
        case WM_TIMER: {
            const auto found = timers_.find(wParam);
            if (found != timers_.end())
                found->second->Fire();
            return 0;
        }
        // The close command of the taskbar button closes the program as the main form would.
        case WM_CLOSE:
            if (TForm* main = Application.MainForm())
                main->UserCloseRequest();
            return 0;
        // Activated from the task bar: the keyboard belongs to the form the user last had.
        case WM_SETFOCUS:
            if (HWND form = FormToActivate())
                ::SetFocus(form);
            return 0;
        case WM_NCDESTROY:
            applicationWindow_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Win32Backend::FormToActivate() const {
    const auto usable = [](HWND window) {
        return window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window);
    };
    HWND last = GetLastActivePopup(applicationWindow_);
    if (last != applicationWindow_ && usable(last))
        return last;
    for (const auto& [window, form] : forms_) {
        if (usable(window))
            return window;
    }
    return nullptr;
}

bool Win32Backend::HandleCommonMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
        // The user may have changed the regional settings: the next time text uses the new ones.
        case WM_SETTINGCHANGE:
            timeFormat_.Invalidate();
            return false;
        // Windows is ending: the program does not object, and ends without closing its windows.
        case WM_ENDSESSION:
            if (wParam != FALSE)
                Application.Dispatch([] { Application.Terminate(); });
            result = 0;
            return true;
        default:
            return false;
    }
}

void Win32Backend::SetTaskbarButton(bool visible, const std::string& title) {
    HWND window = ApplicationWindow();
    SetWindowTextW(window, Wide(title).c_str());
    ::ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}
