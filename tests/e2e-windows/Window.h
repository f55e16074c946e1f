// Reading and poking another process's windows: texts, classes, children, places, messages.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// WM_GETTEXT, in UTF-8; a hung or vanished window reads as empty.
std::string WindowText(HWND window);
std::wstring WindowClass(HWND window);
RECT OuterRect(HWND window);

// A message sent across processes; gives up after a few seconds instead of hanging the test.
LRESULT SendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// All child windows at any depth, in Z order.
std::vector<HWND> Descendants(HWND parent);
// The first descendant whose text equals `text` (or starts with it, for a prefix); null if none.
HWND FindChildByText(HWND parent, std::string_view text);
HWND FindChildByTextPrefix(HWND parent, std::string_view prefix);

// The top-level windows that belong to `processId`, visible or not.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);
// The first visible top-level window of `processId` with class `className`; null if none.
HWND FindVisibleWindowOf(DWORD processId, std::wstring_view className);

}  // namespace e2e
