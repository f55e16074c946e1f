// TForm: a top-level window with its own visibility flag, modal showing and closing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/Exceptions.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

enum class TPosition { poDesigned, poDesktopCenter };

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

inline constexpr const char* SCannotShowModal = "Cannot make a visible window modal";

class FormPeer : public ControlPeer {
  public:
    // The real window, created on first request.
    virtual WindowHandle Handle() = 0;
    // Puts the shown window on top of the others.
    virtual void BringToFront() = 0;
    // Runs a nested message loop until the form's modal result is set or the application
    // ends; false when the platform cannot block (the caller then returns at once).
    virtual bool RunModalLoop() = 0;
};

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
    bool UserKeyDown(std::uint16_t key, TShiftState shift);
    void UserFocusChanged(TWinControl* control) { ActiveControl = control; }
    // The window was shown or hidden from outside (by a second copy of the program): the
    // form's state and the taskbar button follow what is on screen.
    void UserVisibilityChanged(bool visible);

    // The controls that take the focus, in tab order (depth first).
    std::vector<TWinControl*> TabOrderList();
    void SelectNext(bool forward);

  private:
    void EndModal();
    std::string className_;
    bool systemMenu_;
    TPosition position_;
    bool shownOnce_ = false;
    bool modal_ = false;
    bool modalLoopRunning_ = false;
};
