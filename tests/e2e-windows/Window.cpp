// Reading and poking another process's windows: texts, classes, children, places, messages.
#include "tests/e2e-windows/Window.h"

#include <iterator>

#include "tests/e2e-windows/Text.h"

namespace e2e {

namespace {

constexpr UINT kSendTimeoutMs = 5000;

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

HWND FindChild(HWND parent, const std::function<bool(const std::string&)>& matches) {
    for (HWND child : Descendants(parent)) {
        if (matches(WindowText(child))) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::string WindowText(HWND window) {
    const auto length = static_cast<int>(SendTo(window, WM_GETTEXTLENGTH));
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = static_cast<size_t>(
        SendTo(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return Utf8(text);
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, static_cast<size_t>(length > 0 ? length : 0));
}

RECT OuterRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &result)) {
        return 0;
    }
    return static_cast<LRESULT>(result);
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND FindChildByText(HWND parent, std::string_view text) {
    return FindChild(parent, [text](const std::string& candidate) { return candidate == text; });
}

HWND FindChildByTextPrefix(HWND parent, std::string_view prefix) {
    return FindChild(parent, [prefix](const std::string& candidate) {
        return candidate.compare(0, prefix.size(), prefix) == 0;
    });
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> owned;
    for (HWND window : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            owned.push_back(window);
        }
    }
    return owned;
}

HWND FindVisibleWindowOf(DWORD processId, std::wstring_view className) {
    for (HWND window : TopLevelWindowsOf(processId)) {
        if (IsWindowVisible(window) && WindowClass(window) == className) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace e2e
