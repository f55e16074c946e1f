// The program's dialogs seen from outside: their size, their controls' places and states, closing.
#include "tests/e2e-windows/DialogWindow.h"

#include "tests/e2e-windows/Wait.h"
#include "tests/e2e-windows/Window.h"

namespace e2e {

SIZE OuterSize(HWND window) {
    const RECT outer = OuterRect(window);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

RECT RectInClient(HWND child, HWND dialog) {
    RECT rect = OuterRect(child);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsChecked(HWND button) {
    return SendTo(button, BM_GETCHECK) == BST_CHECKED;
}

void AwaitDialogClosed(HWND dialog, HWND main) {
    // The main window is enabled again only after the dialog has been hidden.
    Await([=] { return !IsWindowVisible(dialog) && IsWindowEnabled(main); }, kActionTimeout,
          "the dialog to close");
}

}  // namespace e2e
