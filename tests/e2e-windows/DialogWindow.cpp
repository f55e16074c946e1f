// The program's dialogs seen from outside: their size, their controls' places and states, closing.
#include "tests/e2e-windows/DialogWindow.h"

#include <stdexcept>

#include "tests/e2e-windows/Text.h"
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

HWND FieldBeside(HWND dialog, std::string_view caption) {
    HWND label = nullptr;
    for (HWND child : Descendants(dialog)) {
        if (WindowText(child) == caption && IsWindowVisible(child) &&
            (label == nullptr || OuterRect(child).top < OuterRect(label).top)) {
            label = child;
        }
    }
    if (label == nullptr) {
        throw std::runtime_error("no label \"" + std::string(caption) + "\"");
    }
    const RECT text = OuterRect(label);
    const LONG middle = (text.top + text.bottom) / 2;
    HWND nearest = nullptr;
    for (HWND child : Descendants(GetParent(label))) {
        const RECT field = OuterRect(child);
        if (WindowClass(child) == L"Edit" && IsWindowVisible(child) &&
            field.left >= text.right - 8 && field.top <= middle && field.bottom >= middle &&
            (nearest == nullptr || field.left < OuterRect(nearest).left)) {
            nearest = child;
        }
    }
    if (nearest == nullptr) {
        throw std::runtime_error("no field beside \"" + std::string(caption) + "\"");
    }
    return nearest;
}

void Type(HWND field, const std::wstring& text) {
    SendTo(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    for (const wchar_t c : text) {
        PostMessageW(field, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    const std::string expected = Utf8(text);
    Await([&] { return WindowText(field) == expected; }, kActionTimeout, "the typed text");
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
