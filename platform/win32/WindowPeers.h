// The backend's peers of forms and controls, and what they share.
#pragma once

#include <memory>

#include "platform/Forms.h"
#include "platform/win32/WinApi.h"

class Win32Backend;

// A peer with a real window behind it; children find their parent's window through it.
class Win32Window {
  public:
    virtual HWND Window() const = 0;

  protected:
    ~Win32Window() = default;
};

// The real window of a control whose peer exists, or null.
HWND WindowOf(const TControl& control);

std::unique_ptr<FormPeer> MakeFormPeer(Win32Backend& backend, TForm& form);
std::unique_ptr<ControlPeer> MakeControlPeer(TControl& control);

// The frame of a form: its styles decide the frame size that the toolkit adds to the client
// area, so creation and measuring use the same ones.
DWORD FormStyle(const TForm& form);
DWORD FormExStyle(const TForm& form);

// Hands a notification that a parent window received (WM_COMMAND, WM_NOTIFY, WM_CTLCOLORSTATIC,
// WM_DRAWITEM) back to the control it came from; false when no control of ours takes it.
bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Whether the control window that has the keyboard uses this key itself, before its form sees
// it (an open drop-down list closes on Esc, and the dialog stays).
bool ControlTakesKey(HWND window, WPARAM virtualKey);

// Registers a window class of the program's own for controls' windows, with the arrow cursor,
// and returns its name; a registration that fails shows when a window of it is created.
const wchar_t* RegisterControlClass(const wchar_t* name, WNDPROC procedure, UINT style = 0,
                                    HBRUSH background = nullptr);

// The window class of panels: a plain container that draws its bevels.
const wchar_t* PanelClassName();
