// The page control's peer: the common controls' tab control, with each page a child window laid
// out in the tab control's display area; and the pages' peers, which bring their tabs along.
#include "platform/PageControl.h"
#include "platform/win32/ControlWindow.h"
#include "platform/win32/WideText.h"

// After the Windows headers, which it needs.
#include <uxtheme.h>

namespace {

constexpr const wchar_t* kTabSheetClass = L"SekundarTabSheet";

bool RegisterTabControlClass() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
}

// The page shows the tab control's body through it, in the visual style's colours where
// there is one.
LRESULT CALLBACK TabSheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        DrawThemeParentBackground(window, reinterpret_cast<HDC>(wParam), nullptr);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class Win32PageControlPeer : public Win32ControlPeer, public PageControlPeer {
  public:
    explicit Win32PageControlPeer(TPageControl& control)
        : Win32ControlPeer(control, {WC_TABCONTROLW, WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN}),
          pages_(control) {}

    void SetBounds(int left, int top, int width, int height) override {
        Win32ControlPeer::SetBounds(left, top, width, height);
        ReportArea();
    }
    void SetActivePageIndex(int index) override {
        if (Window() != nullptr)
            SendMessageW(Window(), TCM_SETCURSEL, index, 0);
    }
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // What the pages' peers ask of their tabs.
    void InsertTab(int index, const std::string& caption);
    void RemoveTab(int index);
    void SetTabCaption(int index, const std::string& caption);

  private:
    // A tab's record with this caption, inserted or set.
    void SendTab(UINT message, int index, const std::string& caption);
    // Tells the page control where its pages go: the display area changes with the tab row.
    void ReportArea();

    TPageControl& pages_;
    RECT reported_ = {-1, -1, -1, -1};
};

void Win32PageControlPeer::InsertTab(int index, const std::string& caption) {
    if (Window() == nullptr)
        return;
    SendTab(TCM_INSERTITEMW, index, caption);
    SetActivePageIndex(pages_.ActivePageIndex());
    ReportArea();
}

void Win32PageControlPeer::RemoveTab(int index) {
    if (Window() == nullptr)
        return;
    SendMessageW(Window(), TCM_DELETEITEM, index, 0);
    ReportArea();
}

void Win32PageControlPeer::SetTabCaption(int index, const std::string& caption) {
    if (Window() != nullptr)
        SendTab(TCM_SETITEMW, index, caption);
}

void Win32PageControlPeer::SendTab(UINT message, int index, const std::string& caption) {
    std::wstring text = Wide(caption);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(Window(), message, index, reinterpret_cast<LPARAM>(&item));
}

void Win32PageControlPeer::ReportArea() {
    if (Window() == nullptr)
        return;
    RECT area;
    GetClientRect(Window(), &area);
    SendMessageW(Window(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    if (EqualRect(&area, &reported_))
        return;
    reported_ = area;
    pages_.UserDisplayArea(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

bool Win32PageControlPeer::Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != TCN_SELCHANGE)
        return Win32ControlPeer::Reflected(message, wParam, lParam, result);
    pages_.UserSelectPage(static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0)));
    result = 0;
    return true;
}

// The window class of pages: a container that shows the tab control's body through it.
const wchar_t* TabSheetClassName() {
    static const wchar_t* const name = RegisterControlClass(kTabSheetClass, TabSheetProc);
    return name;
}

// A page's tab lives as long as the page's window.
class Win32TabSheetPeer : public Win32ControlPeer {
  public:
    // The first tab makes the tab row, which moves the pages: this one is not the page's peer
    // yet, so it takes the page's new place itself.
    explicit Win32TabSheetPeer(TTabSheet& sheet)
        : Win32ControlPeer(sheet, {TabSheetClassName(), WS_CLIPCHILDREN}), sheet_(sheet) {
        if (Win32PageControlPeer* tabs = Tabs())
            tabs->InsertTab(sheet_.PageIndex(), sheet_.Caption());
        SetBounds(sheet_.Left(), sheet_.Top(), sheet_.Width(), sheet_.Height());
    }
    ~Win32TabSheetPeer() override {
        if (Win32PageControlPeer* tabs = Tabs())
            tabs->RemoveTab(sheet_.PageIndex());
    }
    void SetCaption(const std::string& caption) override {
        if (Win32PageControlPeer* tabs = Tabs())
            tabs->SetTabCaption(sheet_.PageIndex(), caption);
    }

  private:
    Win32PageControlPeer* Tabs() const {
        return dynamic_cast<Win32PageControlPeer*>(sheet_.PageControl()->Peer());
    }
    TTabSheet& sheet_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePageControlPeer(TPageControl& control) {
    static const bool registered = RegisterTabControlClass();
    (void)registered;
    return std::make_unique<Win32PageControlPeer>(control);
}

std::unique_ptr<ControlPeer> MakeTabSheetPeer(TTabSheet& control) {
    return std::make_unique<Win32TabSheetPeer>(control);
}
