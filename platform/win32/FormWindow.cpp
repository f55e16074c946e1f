// Form peers: a top-level window per form, owned by the application window.
#include <set>
#include <string>

#include "platform/win32/TrayIconPeer.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Backend.h"
#include "platform/win32/WindowPeers.h"

namespace {

class Win32FormPeer : public FormPeer, public Win32Window {
  public:
    Win32FormPeer(Win32Backend& backend, TForm& form);
    ~Win32FormPeer() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    WindowHandle Handle() override { return reinterpret_cast<WindowHandle>(window_); }
    void BringToFront() override;
    bool RunModalLoop() override;
    HWND Window() const override { return window_; }

  private:
    // Cuts the window's binding to this peer and its form: from then on the window procedure
    // runs no handler for it.
    void Unbind();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated();

    Win32Backend& backend_;
    TForm& form_;
    HWND window_ = nullptr;
    bool followingOwner_ = false;       // shown or hidden along with the owner, not by itself
    bool reportingVisibility_ = false;  // telling the form what the screen shows already
};

void RegisterFormClass(const std::wstring& name, WNDPROC procedure) {
    static std::set<std::wstring> registered;
    if (registered.contains(name))
        return;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name.c_str();
    if (RegisterClassExW(&windowClass) != 0)
        registered.insert(name);
}

Win32FormPeer::Win32FormPeer(Win32Backend& backend, TForm& form) : backend_(backend), form_(form) {
    const std::wstring className = Wide(form.ClassName());
    RegisterFormClass(className, WindowProc);
    // Created hidden: the toolkit shows it. The application window owns it, so the form has
    // no taskbar button of its own.
    CreateWindowExW(FormExStyle(form), className.c_str(), Wide(form.Caption()).c_str(),
                    FormStyle(form), form.Left(), form.Top(), form.Width(), form.Height(),
                    backend.ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), this);
}

Win32FormPeer::~Win32FormPeer() {
    if (window_ == nullptr)
        return;
    HWND window = window_;
    Unbind();
    DestroyWindow(window);
}

void Win32FormPeer::Unbind() {
    backend_.FormDestroyed(window_);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
}

void Win32FormPeer::SetBounds(int left, int top, int width, int height) {
    if (window_ != nullptr)
        SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::SetVisible(bool visible) {
    // Shown or hidden from outside already: the form is only catching up.
    if (window_ == nullptr || reportingVisibility_)
        return;
    if (visible) {
        ::ShowWindow(window_, SW_SHOW);
        BringToFront();
    } else {
        ::ShowWindow(window_, SW_HIDE);
    }
}

void Win32FormPeer::SetCaption(const std::string& caption) {
    if (window_ != nullptr)
        SetWindowTextW(window_, Wide(caption).c_str());
}

void Win32FormPeer::SetEnabled(bool enabled) {
    if (window_ != nullptr)
        EnableWindow(window_, enabled ? TRUE : FALSE);
}

void Win32FormPeer::SetFocus() {
    if (window_ != nullptr && IsWindowVisible(window_))
        ::SetFocus(window_);
}

void Win32FormPeer::BringToFront() {
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(window_);
}

bool Win32FormPeer::RunModalLoop() {
    backend_.RunModalLoop(form_);
    return true;
}

// An activated form gives the keyboard to its active control, not to itself.
void Win32FormPeer::Activated() {
    TWinControl* active = form_.ActiveControl;
    HWND target = active == nullptr ? nullptr : WindowOf(*active);
    if (target != nullptr && IsWindowVisible(target) && IsWindowEnabled(target)) {
        ::SetFocus(target);
    } else {
        ::SetFocus(window_);
    }
}

LRESULT CALLBACK Win32FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* peer =
            static_cast<Win32FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        peer->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
        peer->backend_.FormCreated(window, peer->form_);
    }
    auto* peer = reinterpret_cast<Win32FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        peer->Unbind();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return peer->Message(message, wParam, lParam);
}

LRESULT Win32FormPeer::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (ReflectToControl(message, wParam, lParam, result))
        return result;
    if (backend_.HandleCommonMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
        case WM_CLOSE:
            form_.UserCloseRequest();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                Activated();
                return 0;
            }
            break;
        // The owner is minimised or restored: the system hides or shows the form with it, but
        // for the user the form keeps its state.
        case WM_SHOWWINDOW:
            if (lParam != 0) {
                followingOwner_ = true;
                const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
                followingOwner_ = false;
                return result;
            }
            break;
        // The window may be shown or hidden from outside (a second copy shows it).
        case WM_WINDOWPOSCHANGED: {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
            const bool shown = (position->flags & SWP_SHOWWINDOW) != 0;
            const bool hidden = (position->flags & SWP_HIDEWINDOW) != 0;
            if ((shown || hidden) && !followingOwner_) {
                reportingVisibility_ = true;
                form_.UserVisibilityChanged(shown);
                reportingVisibility_ = false;
            }
            break;
        }
        default:
            if (HandleTrayIconMessage(window_, message, wParam, lParam))
                return 0;
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace

// A dialog frame: caption, modal frame, no sizing border; the system menu (and with it the
// close button) only where the form asks for one.
DWORD FormStyle(const TForm& form) {
    DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_MODALFRAME;
    if (form.SystemMenu())
        style |= WS_SYSMENU;
    return style;
}

DWORD FormExStyle(const TForm&) {
    return WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
}

std::unique_ptr<FormPeer> MakeFormPeer(Win32Backend& backend, TForm& form) {
    return std::make_unique<Win32FormPeer>(backend, form);
}
