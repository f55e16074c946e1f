// The yardstick for Sekundar's costs: one window, a one-second timer that probes the connection.
#include <windows.h>

#include <commctrl.h>
#include <wininet.h>

#include "tools/bench/StartsHidden.h"

namespace {

constexpr wchar_t kClass[] = L"BenchMinimal";
constexpr wchar_t kTitle[] = L"Bench minimal";
constexpr UINT_PTR kTimer = 1;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER: {
            // The one job that no connection timer can do without: ask for the state once a tick.
            DWORD flags = 0;
            InternetGetConnectedState(&flags, 0);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Sekundar opens a key below HKEY_LOCAL_MACHINE at start; one open here maps the same library.
void TouchMachineRegistry() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegCloseKey(key);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    TouchMachineRegistry();

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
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
    if (!StartsHidden()) {
        ShowWindow(window, show);
    }
    SetTimer(window, kTimer, 1000, nullptr);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
