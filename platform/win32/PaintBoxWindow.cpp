// The paint box's peer: a window of its own class that the program's handler paints, off screen
// first, so that a repaint once a second does not flicker.
#include "platform/InputPeers.h"
#include "platform/PaintBox.h"
#include "platform/win32/ControlWindow.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WideText.h"

namespace {

constexpr const wchar_t* kPaintBoxClass = L"SekundarPaintBox";

// No background brush: the peer fills every pixel itself, and an erased background would show
// for a moment before the picture.
const wchar_t* PaintBoxClassName() {
    static const wchar_t* const name =
        RegisterControlClass(kPaintBoxClass, DefWindowProcW, CS_HREDRAW | CS_VREDRAW);
    return name;
}

TPoint PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

class Win32PaintBoxPeer : public Win32ControlPeer, public PaintBoxPeer {
  public:
    explicit Win32PaintBoxPeer(TPaintBox& box)
        : Win32ControlPeer(box, {PaintBoxClassName(), 0}), box_(box) {
        SetAccessibleText(box.AccessibleName(), box.AccessibleDescription());
    }

    void Invalidate() override {
        if (Window() != nullptr)
            InvalidateRect(Window(), nullptr, FALSE);
    }

    // Assistive tools read a window's text as its name; a window has no description of its
    // own.
    void SetAccessibleText(const std::string& name, const std::string&) override {
        if (Window() != nullptr)
            SetWindowTextW(Window(), Wide(name).c_str());
    }

  protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void PaintInto(HDC dc);

    TPaintBox& box_;
};

// The buffer is made for each paint: a box hidden in the tray for hours holds no picture.
void Win32PaintBoxPeer::PaintInto(HDC dc) {
    RECT client;
    GetClientRect(Window(), &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP buffer = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC bufferDc = CreateCompatibleDC(dc);
    if (buffer == nullptr || bufferDc == nullptr) {
        DeleteDC(bufferDc);
        DeleteObject(buffer);
        return;
    }
    const HGDIOBJ oldBitmap = SelectObject(bufferDc, buffer);
    FillRect(bufferDc, &client, GetSysColorBrush(COLOR_BTNFACE));
    {
        GdiCanvas canvas(bufferDc);
        box_.UserPaint(canvas);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, bufferDc, 0, 0, SRCCOPY);
    SelectObject(bufferDc, oldBitmap);
    DeleteDC(bufferDc);
    DeleteObject(buffer);
}

LRESULT Win32PaintBoxPeer::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return TRUE;
        // The handler's error is reported once the paint has ended.
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(Window(), &paint);
            PaintInto(dc);
            EndPaint(Window(), &paint);
            box_.ReportPaintError();
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintInto(reinterpret_cast<HDC>(wParam));
            box_.ReportPaintError();
            return 0;
        case WM_MOUSEMOVE: {
            const LRESULT result = Win32ControlPeer::Message(message, wParam, lParam);
            box_.UserMouseMove(PointOf(lParam));
            return result;
        }
        case WM_LBUTTONDOWN:
            box_.UserMouseDown(PointOf(lParam));
            return 0;
        default:
            return Win32ControlPeer::Message(message, wParam, lParam);
    }
}

}  // namespace

std::unique_ptr<ControlPeer> MakePaintBoxPeer(TPaintBox& box) {
    return std::make_unique<Win32PaintBoxPeer>(box);
}
