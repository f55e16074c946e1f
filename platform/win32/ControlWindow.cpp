// Control peers: a child window per control that mirrors its state and reports the user's input.
#include "platform/win32/ControlWindow.h"

#include <string>

#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/win32/Drawing.h"
#include "platform/win32/WideText.h"

// After the Windows headers, which it needs.
#include <uxtheme.h>

namespace {

// Finds the peer of a control window that sent its parent a notification.
constexpr const wchar_t* kPeerProperty = L"Sekundar.ControlPeer";

WindowKind KindOf(const TControl& control) {
    switch (control.Kind()) {
        case ControlKind::Label:
            // Every label takes the mouse, so that links get clicks, hovering and their cursor.
            return {L"STATIC", static_cast<DWORD>(
                                   SS_NOTIFY | (control.WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP))};
        case ControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON};
        // The plain (not automatic) styles: the toolkit decides when the state changes.
        case ControlKind::CheckBox:
            return {L"BUTTON", BS_CHECKBOX};
        case ControlKind::RadioButton:
            return {L"BUTTON", BS_RADIOBUTTON};
        case ControlKind::GroupBox:
            return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN};
        case ControlKind::Panel:
            return {PanelClassName(), WS_CLIPCHILDREN};
        case ControlKind::DateTimePicker:
            return {DATETIMEPICK_CLASSW, DTS_TIMEFORMAT};
        case ControlKind::Image:
            return {L"STATIC", SS_OWNERDRAW};
        // Peers of their own know their windows.
        case ControlKind::PaintBox:
        case ControlKind::ComboBox:
        case ControlKind::Edit:
        case ControlKind::ListView:
        case ControlKind::PageControl:
        case ControlKind::TabSheet:
        case ControlKind::Form:
            break;
    }
    return {L"STATIC", 0};
}

}  // namespace

Win32ControlPeer::Win32ControlPeer(TControl& control, const WindowKind& kind) : control_(control) {
    static int nextId = 100;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (control.Visible())
        style |= WS_VISIBLE;
    if (!control.Enabled())
        style |= WS_DISABLED;
    if (const auto* win = dynamic_cast<const TWinControl*>(&control); win && win->TabStop())
        style |= WS_TABSTOP;
    window_ = CreateWindowExW(kind.exStyle, kind.className, Wide(control.Caption()).c_str(), style,
                              control.Left(), control.Top(), control.Width(), control.Height(),
                              WindowOf(*control.Parent()),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr)
        return;
    SetPropW(window_, kPeerProperty, this);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    classProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
    ApplyFont(control.Font());
    if (auto* box = dynamic_cast<TCheckBox*>(&control))
        SetChecked(box->Checked());
    if (auto* radio = dynamic_cast<TRadioButton*>(&control))
        SetChecked(radio->Checked());
    if (auto* picker = dynamic_cast<TDateTimePicker*>(&control);
        picker && picker->FieldKind() == TDateTimeKind::dtkTime)
        ApplyTime(picker->SecondsOfDay());
}

Win32ControlPeer::~Win32ControlPeer() {
    if (window_ == nullptr)
        return;
    HWND window = window_;
    Unbind();
    DestroyWindow(window);
}

void Win32ControlPeer::Unbind() {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    RemovePropW(window_, kPeerProperty);
    window_ = nullptr;
}

Win32ControlPeer* Win32ControlPeer::Of(HWND window) {
    if (window == nullptr)
        return nullptr;
    return static_cast<Win32ControlPeer*>(GetPropW(window, kPeerProperty));
}

int Win32ControlPeer::TextWidth(const std::string& text, const TFont& font) {
    HDC dc = GetDC(window_);
    const HGDIOBJ old = SelectObject(dc, FormFont(font.Underline));
    RECT rect = {};
    Wide(text, wideText_);
    DrawTextW(dc, wideText_.c_str(), static_cast<int>(wideText_.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    return rect.right - rect.left;
}

// A counter label changes its text every second, mostly without changing its size: then the
// window is not moved again.
void Win32ControlPeer::SetBounds(int left, int top, int width, int height) {
    if (window_ == nullptr)
        return;
    const RECT bounds = {left, top, left + width, top + height};
    if (EqualRect(&bounds, &appliedBounds_))
        return;
    appliedBounds_ = bounds;
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32ControlPeer::SetVisible(bool visible) {
    if (window_ != nullptr)
        ::ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32ControlPeer::SetCaption(const std::string& caption) {
    if (window_ == nullptr)
        return;
    Wide(caption, wideText_);
    SetWindowTextW(window_, wideText_.c_str());
}

void Win32ControlPeer::SetEnabled(bool enabled) {
    if (window_ != nullptr)
        EnableWindow(window_, enabled ? TRUE : FALSE);
}

void Win32ControlPeer::SetChecked(bool checked) {
    if (window_ != nullptr)
        SendMessageW(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32ControlPeer::SetFont(const TFont& font) {
    if (window_ != nullptr)
        ApplyFont(font);
}

void Win32ControlPeer::SetTime(int secondsOfDay) {
    if (window_ != nullptr)
        ApplyTime(secondsOfDay);
}

// The picture is drawn from the control's state whenever the window paints.
void Win32ControlPeer::SetPicture(IconHandle) {
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, TRUE);
}

void Win32ControlPeer::ApplyFont(const TFont& font) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont(font.Underline)), TRUE);
}

void Win32ControlPeer::ApplyTime(int seconds) {
    SYSTEMTIME time = {};
    time.wYear = 2000;  // the field shows the time only; any valid day serves
    time.wMonth = 1;
    time.wDay = 1;
    time.wDayOfWeek = 6;
    time.wHour = static_cast<WORD>(seconds / 3600);
    time.wMinute = static_cast<WORD>(seconds / 60 % 60);
    time.wSecond = static_cast<WORD>(seconds % 60);
    settingTime_ = true;
    SendMessageW(window_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    settingTime_ = false;
}

// Focus goes to a window only while its form is on screen; a hidden form gets its active
// control's focus when it is next activated.
void Win32ControlPeer::SetFocus() {
    if (window_ != nullptr && IsWindowVisible(GetAncestor(window_, GA_ROOT)))
        ::SetFocus(window_);
}

void Win32ControlPeer::DrawImage(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const auto& image = static_cast<const TImage&>(control_);
    // Width and height 0 without DI_DEFAULTSIZE: the icon's own size, not stretched.
    if (image.Icon() != 0)
        DrawIconEx(item.hDC, 0, 0, reinterpret_cast<HICON>(image.Icon()), 0, 0, 0, nullptr,
                   DI_NORMAL);
}

bool Win32ControlPeer::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            const WORD code = HIWORD(wParam);
            const bool clicked =
                control_.Kind() == ControlKind::Label ? code == STN_CLICKED : code == BN_CLICKED;
            if (!clicked || focusing_)
                return false;
            control_.UserClick();
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code != DTN_DATETIMECHANGE || settingTime_)
                return false;
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
            if (change->dwFlags == GDT_VALID) {
                static_cast<TDateTimePicker&>(control_).UserSetSecondsOfDay(
                    change->st.wHour * 3600 + change->st.wMinute * 60 + change->st.wSecond);
            }
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            const bool onPage =
                control_.Parent() != nullptr && control_.Parent()->Kind() == ControlKind::TabSheet;
            if (control_.Kind() != ControlKind::Label || (control_.ParentFont() && !onPage))
                return false;
            const auto dc = reinterpret_cast<HDC>(wParam);
            if (!control_.ParentFont())
                SetTextColor(dc, ColorRefOf(control_.Font().Color));
            if (onPage) {
                // A page shows the tab control's body, which a visual style draws in a colour of
                // its own: the label shows it through its text instead of a box of the form's.
                DrawThemeParentBackground(window_, dc, nullptr);
                SetBkMode(dc, TRANSPARENT);
                result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
                return true;
            }
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        case WM_DRAWITEM:
            if (control_.Kind() != ControlKind::Image)
                return false;
            DrawImage(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK Win32ControlPeer::ControlProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* peer = reinterpret_cast<Win32ControlPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC classProc = peer->classProc_;
        peer->Unbind();
        return CallWindowProcW(classProc, window, message, wParam, lParam);
    }
    return peer->Message(message, wParam, lParam);
}

LRESULT Win32ControlPeer::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(classProc_, window_, message, wParam, lParam);
}

LRESULT Win32ControlPeer::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Group boxes and panels hold controls; their notifications go back to those controls.
    if (ReflectToControl(message, wParam, lParam, result))
        return result;
    switch (message) {
        case WM_SETFOCUS: {
            auto* win = dynamic_cast<TWinControl*>(&control_);
            TForm* form = control_.OwnerForm();
            if (win != nullptr && form != nullptr)
                form->UserFocusChanged(win);
            focusing_ = control_.Kind() == ControlKind::RadioButton;
            result = Default(message, wParam, lParam);
            focusing_ = false;
            return result;
        }
        case WM_MOUSEMOVE:
            if (!trackingMouse_) {
                TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window_, 0};
                trackingMouse_ = TrackMouseEvent(&track) != FALSE;
                control_.UserMouseEnter();
            }
            break;
        case WM_MOUSELEAVE:
            trackingMouse_ = false;
            control_.UserMouseLeave();
            break;
        // A group box is a window of its own here, holding its radio buttons; unlike a bare
        // frame drawn over the form, it must fill its background.
        case WM_ERASEBKGND:
            if (control_.Kind() == ControlKind::GroupBox) {
                RECT rect;
                GetClientRect(window_, &rect);
                FillRect(reinterpret_cast<HDC>(wParam), &rect, GetSysColorBrush(COLOR_BTNFACE));
                return TRUE;
            }
            break;
        case WM_SETCURSOR:
            if (control_.Cursor == TCursor::crHandPoint) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

HWND WindowOf(const TControl& control) {
    const auto* window = dynamic_cast<const Win32Window*>(control.Peer());
    return window == nullptr ? nullptr : window->Window();
}

bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND source = nullptr;
    switch (message) {
        case WM_COMMAND:
            source = reinterpret_cast<HWND>(lParam);  // null for menus and accelerators
            break;
        case WM_NOTIFY:
            source = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
            break;
        case WM_CTLCOLORSTATIC:
            source = reinterpret_cast<HWND>(lParam);
            break;
        case WM_DRAWITEM:
            source = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
            break;
        default:
            return false;
    }
    Win32ControlPeer* peer = Win32ControlPeer::Of(source);
    return peer != nullptr && peer->Reflected(message, wParam, lParam, result);
}

const wchar_t* RegisterControlClass(const wchar_t* name, WNDPROC procedure, UINT style,
                                    HBRUSH background) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}

bool ControlTakesKey(HWND window, WPARAM virtualKey) {
    const Win32ControlPeer* peer = Win32ControlPeer::Of(window);
    return peer != nullptr && peer->TakesKey(virtualKey);
}

std::unique_ptr<ControlPeer> MakeControlPeer(TControl& control) {
    switch (control.Kind()) {
        case ControlKind::PaintBox:
            return MakePaintBoxPeer(static_cast<TPaintBox&>(control));
        case ControlKind::ComboBox:
            return MakeComboBoxPeer(static_cast<TComboBox&>(control));
        case ControlKind::Edit:
            return MakeEditPeer(static_cast<TEdit&>(control));
        case ControlKind::DateTimePicker: {
            auto& picker = static_cast<TDateTimePicker&>(control);
            if (picker.FieldKind() == TDateTimeKind::dtkDate)
                return MakeDateFieldPeer(picker);
            break;
        }
        case ControlKind::ListView:
            return MakeListViewPeer(static_cast<TListView&>(control));
        case ControlKind::PageControl:
            return MakePageControlPeer(static_cast<TPageControl&>(control));
        case ControlKind::TabSheet:
            return MakeTabSheetPeer(static_cast<TTabSheet&>(control));
        default:
            break;
    }
    return std::make_unique<Win32ControlPeer>(control, KindOf(control));
}
