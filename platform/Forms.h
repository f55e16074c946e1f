// TForm: a top-level window with its own visibility flag, modal showing and closing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/Exceptions.h"

class TPageControl;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

enum class TPosition { poDesigned, poDesktopCenter };

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

inline constexpr const char* SCannotShowModal = "Cannot make a visible window modal";

// What the forms report to the application that holds them.
class TFormHost {
  public:
    // A form was shown or hidden.
    virtual void FormVisibilityChanged() = 0;
    virtual bool IsMainForm(const TForm& form) const = 0;
    // Ends the message loop: the main form closed.
    virtual void Terminate() = 0;

  protected:
    ~TFormHost() = default;
};

// Every form reports to this host; the application makes itself the host.
void SetFormHost(TFormHost* host);

class TForm : public TWinControl {
  public:
    // `clientWidth` and `clientHeight` are the client area at design; the outer size follows
    // from the frame that the platform draws around it.
    TForm(std::string className, std::string caption, int left, int top, int clientWidth,
          int clientHeight, bool systemMenu, TPosition position);
    ~TForm() override;

    const std::string& ClassName() const { return className_; }
    bool SystemMenu() const { return systemMenu_; }

    WindowHandle Handle();
    WindowPeer* Peer() const override { return peer_.get(); }
    // Destroys the real windows, the controls' before the form's, while every object is still
    // there; Handle creates them again.
    void DestroyHandle();

    void SetVisible(bool value) override;
    void Show();
    void Hide();
    int ShowModal();
    void Close();
    // Puts the shown window on top of the others and gives it the keyboard.
    void BringToFront();
    bool Modal() const { return modal_; }

    int ModalResult = mrNone;
    TWinControl* ActiveControl = nullptr;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    // Runs OnCreate; called by the application right after the form reference is set.
    void DoCreate();

    // Events as the platform delivers them.
    void UserCloseRequest();
    // A key pressed while this form is active, with the focused control first in line.
    // Returns true when the key was used up (swallowed, or pressed a cancel button).
    bool UserKeyDown(TKey key, TShiftState shift);
    void UserFocusChanged(TWinControl* control) { ActiveControl = control; }
    // The window was shown or hidden from outside (by a second copy of the program): the
    // form's state and the taskbar button follow what is on screen.
    void UserVisibilityChanged(bool visible);

    // The controls that take the focus, in tab order (depth first).
    std::vector<TWinControl*> TabOrderList();
    void SelectNext(bool forward);
    TWinControl* FocusedControl() const override { return ActiveControl; }

  protected:
    void ChildFocused(TWinControl& control) override { ActiveControl = &control; }
    void ChildGone(TControl& control) override {
        if (ActiveControl == &control)
            ActiveControl = nullptr;
    }

  private:
    // The page control that Ctrl+Tab switches, or null.
    TPageControl* PageControlForKeys();
    void EndModal();
    void ReportVisibility();
    // Sizes the labels whose texts changed while the form was hidden.
    void FitShownTexts();
    std::unique_ptr<FormPeer> peer_;
    std::string className_;
    bool systemMenu_;
    TPosition position_;
    bool shownOnce_ = false;
    bool modal_ = false;
    bool modalLoopRunning_ = false;
};
