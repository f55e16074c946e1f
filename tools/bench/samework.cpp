// The second yardstick for Sekundar's costs: a program that does exactly the work an online
// second needs and nothing more. Each tick it probes the connection; online, it writes the
// counter's 8 bytes into a registry key that it keeps open, gives a label the counter's new text
// and hands the shell the tooltip alone (NIF_TIP).
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <wininet.h>

#include <cwchar>

#include "tools/bench/StartsHidden.h"

namespace {

constexpr wchar_t kClass[] = L"BenchSameWork";
constexpr wchar_t kTitle[] = L"Bench same work";
constexpr wchar_t kKey[] = L"Software\\BenchSameWork";
constexpr wchar_t kValue[] = L"InetTime";
constexpr wchar_t kPrefix[] = L"Время работы в Интернете: ";
constexpr UINT_PTR kTimer = 1;
constexpr UINT kIconId = 1;
constexpr UINT kCallbackMessage = WM_USER + 100;

struct State {
    HKEY key = nullptr;
    HWND label = nullptr;
    unsigned seconds = 0;
};

State state;

bool Online() {
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) != FALSE &&
           (flags & (INTERNET_CONNECTION_MODEM | INTERNET_CONNECTION_PROXY)) != 0;
}

NOTIFYICONDATAW IconRecord(HWND window, UINT flags) {
    NOTIFYICONDATAW record = {};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = window;
    record.uID = kIconId;
    record.uFlags = flags;
    return record;
}

void Tick(HWND window) {
    if (!Online()) {
        return;
    }
    ++state.seconds;
    // The counter as a day fraction, as the store keeps it: one write of its 8 bytes.
    const double days = static_cast<double>(state.seconds) / 86400.0;
    RegSetValueExW(state.key, kValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&days),
                   sizeof days);

    const unsigned inDay = state.seconds % 86400;
    NOTIFYICONDATAW record = IconRecord(window, NIF_TIP);
    std::swprintf(record.szTip, sizeof record.szTip / sizeof record.szTip[0], L"%ls%u:%02u:%02u",
                  kPrefix, inDay / 3600, inDay / 60 % 60, inDay % 60);
    SetWindowTextW(state.label, record.szTip);
    Shell_NotifyIconW(NIM_MODIFY, &record);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            Tick(window);
            return 0;
        case WM_DESTROY: {
            NOTIFYICONDATAW record = IconRecord(window, 0);
            Shell_NotifyIconW(NIM_DELETE, &record);
            PostQuitMessage(0);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &state.key,
                        nullptr) != ERROR_SUCCESS) {
        return 1;
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = kClass;
    if (RegisterClassW(&windowClass) == 0) {
        return 1;
    }
    HWND window = CreateWindowW(kClass, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                400, 145, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    state.label = CreateWindowW(L"STATIC", kPrefix, WS_CHILD | WS_VISIBLE, 8, 8, 370, 16, window,
                                nullptr, instance, nullptr);
    SendMessageW(state.label, WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    NOTIFYICONDATAW record = IconRecord(window, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    record.uCallbackMessage = kCallbackMessage;
    record.hIcon = windowClass.hIcon;
    lstrcpynW(record.szTip, kPrefix, sizeof record.szTip / sizeof record.szTip[0]);
    Shell_NotifyIconW(NIM_ADD, &record);

    if (!StartsHidden()) {
        ShowWindow(window, show);
    }
    SetTimer(window, kTimer, 1000, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    RegCloseKey(state.key);
    return static_cast<int>(message.wParam);
}
