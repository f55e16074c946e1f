// The program's dialogs seen from outside: their size, their controls' places and states, closing.
#pragma once

#include <windows.h>

namespace e2e {

// Outer size: title bar and frame included.
SIZE OuterSize(HWND window);
// A child window's rectangle in the client coordinates of `dialog`.
RECT RectInClient(HWND child, HWND dialog);
// Whether a check box or radio button is checked.
bool IsChecked(HWND button);
// Waits until a dialog shown over the main window is hidden and the main window is usable again.
void AwaitDialogClosed(HWND dialog, HWND main);

}  // namespace e2e
