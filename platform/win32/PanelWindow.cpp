// The panel's window class: a container in the button face colour with a two-ring bevel.
#include "platform/win32/WindowPeers.h"

namespace {

constexpr const wchar_t* kPanelClass = L"SekundarPanel";

// The outer ring raised, the inner one lowered, each one pixel of highlight and shadow.
void PaintBevels(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT rect;
    GetClientRect(window, &rect);
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(window, &paint);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintBevels(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

const wchar_t* PanelClassName() {
    static const wchar_t* const name = RegisterControlClass(
        kPanelClass, PanelProc, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return name;
}
