// The control peer: a child window per control that mirrors its state and reports the user's
// input; controls with more to show build on it.
#pragma once

#include <memory>
#include <string>

#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/win32/WindowPeers.h"

class Win32ControlPeer : public ControlPeer, public Win32Window {
  public:
    explicit Win32ControlPeer(TControl& control);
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

    static Win32ControlPeer* Of(HWND window);

  protected:
    // A message to the control's window, before the control class's own procedure.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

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

// The peers of the controls that build on the plain one: the list view (ListViewWindow.cpp),
// the page control and its pages (PageControlWindow.cpp).
std::unique_ptr<ControlPeer> MakeListViewPeer(TListView& control);
std::unique_ptr<ControlPeer> MakePageControlPeer(TPageControl& control);
std::unique_ptr<ControlPeer> MakeTabSheetPeer(TTabSheet& control);

// The window class of pages: a container that shows the tab control's body through it.
const wchar_t* TabSheetClassName();
