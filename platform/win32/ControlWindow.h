// The peer of a control with a child window of its own: what every kind of control shares, and
// what the kinds whose peers do more extend.
#pragma once

#include <memory>
#include <string>

#include "platform/win32/WindowPeers.h"

class TComboBox;
class TDateTimePicker;
class TEdit;
class TListView;
class TPageControl;
class TPaintBox;
class TTabSheet;

// The window class and styles of a control's window, besides those that every control has.
struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle = 0;
};

class Win32ControlPeer : public ControlPeer, public Win32Window {
  public:
    Win32ControlPeer(TControl& control, const WindowKind& kind);
    ~Win32ControlPeer() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    void SetChecked(bool checked) override;
    void SetFont(const TFont& font) override;
    void SetTime(int secondsOfDay) override;
    void SetPicture(IconHandle icon) override;
    int TextWidth(const std::string& text, const TFont& font) override;
    HWND Window() const override { return window_; }

    // A notification of this control's window that its parent handed back.
    virtual bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Whether the control uses a key itself before its form sees it.
    virtual bool TakesKey(WPARAM) const { return false; }

    static Win32ControlPeer* Of(HWND window);

  protected:
    // A message of the control's own window, before the control class's own procedure; what a
    // kind does not handle goes to the base.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // The control class's own handling.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    TControl& Control() const { return control_; }

  private:
    // Cuts the window's binding to this peer: what the window sends from then on reaches no
    // control.
    void Unbind();
    // The window procedure put in front of the control class's own: the peer is kept in the
    // window's user data, which no control class uses, so that a message finds it without a
    // property look-up.
    static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void ApplyFont(const TFont& font);
    void ApplyTime(int secondsOfDay);
    void DrawImage(const DRAWITEMSTRUCT& item) const;

    TControl& control_;
    HWND window_ = nullptr;
    WNDPROC classProc_ = nullptr;  // the control class's own procedure
    bool trackingMouse_ = false;
    // A radio button clicks itself when it gets the focus; that is not the user's click.
    bool focusing_ = false;
    bool settingTime_ = false;
    // The bounds last given to the window: a counter label changes its text every second,
    // mostly without changing its size, and then the window is not moved again.
    RECT appliedBounds_ = {-1, -1, -1, -1};
    // The last text in UTF-16; a counter label's next one fits in its storage.
    std::wstring wideText_;
};

// The peers of the kinds with more to do, each in a file of its own: the paint box, the combo
// box, the edit field, the date field, the list view, the page control and its pages (the last
// two in PageControlWindow.cpp).
std::unique_ptr<ControlPeer> MakePaintBoxPeer(TPaintBox& box);
std::unique_ptr<ControlPeer> MakeComboBoxPeer(TComboBox& box);
std::unique_ptr<ControlPeer> MakeEditPeer(TEdit& edit);
std::unique_ptr<ControlPeer> MakeDateFieldPeer(TDateTimePicker& picker);
std::unique_ptr<ControlPeer> MakeListViewPeer(TListView& control);
std::unique_ptr<ControlPeer> MakePageControlPeer(TPageControl& control);
std::unique_ptr<ControlPeer> MakeTabSheetPeer(TTabSheet& control);
