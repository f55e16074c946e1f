// The program's dialogs seen from outside: their size, their controls' places and states, closing.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

// Outer size: title bar and frame included.
SIZE OuterSize(HWND window);
// A child window's rectangle in the client coordinates of `dialog`.
RECT RectInClient(HWND child, HWND dialog);
// Whether a check box or radio button is checked.
bool IsChecked(HWND button);
// The shown edit field nearest to the right of the topmost shown label `caption`, on its row.
HWND FieldBeside(HWND dialog, std::string_view caption);
// Types into an edit field character by character, as the keyboard gives them, after emptying it.
void Type(HWND field, const std::wstring& text);
// Waits until a dialog shown over the main window is hidden and the main window is usable again.
void AwaitDialogClosed(HWND dialog, HWND main);

}  // namespace e2e
