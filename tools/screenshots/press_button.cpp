// Presses a button of another program's window, both found by their texts, waiting for them.
//
//   PressButton WINDOW-TITLE BUTTON-CAPTION
//
// The click is posted: a button that opens a modal dialog would not let a sent one return.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kTimeoutMs = 15000;

struct Search {
    const wchar_t* caption;
    HWND found;
};

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &copied);
    return std::wstring(text, copied);
}

BOOL CALLBACK MatchCaption(HWND child, LPARAM search) {
    auto& s = *reinterpret_cast<Search*>(search);
    if (TextOf(child) == s.caption) {
        s.found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindButton(const wchar_t* title, const wchar_t* caption) {
    HWND window = FindWindowW(nullptr, title);
    if (window == nullptr || !IsWindowVisible(window)) {
        return nullptr;
    }
    Search search{caption, nullptr};
    EnumChildWindows(window, MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: PressButton WINDOW-TITLE BUTTON-CAPTION\n", stderr);
        return 2;
    }
    const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
    HWND button = nullptr;
    while ((button = FindButton(argv[1], argv[2])) == nullptr) {
        if (GetTickCount64() >= deadline) {
            std::fputs("the window or its button did not appear\n", stderr);
            return 1;
        }
        Sleep(50);
    }
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}
