// The stand-in notification area: its window, its thread, and Wine's record format read back.
#include "tests/e2e-windows/StandInTray.h"

#include <shellapi.h>

#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace e2e {

namespace {

// Wine's shell32 packs each NOTIFYICONDATA into this form, the same in 32- and 64-bit processes,
// and sends it with the operation as dwData; icon bitmaps, if any, follow it.
struct WineNotifyData {
    LONG window;
    UINT id;
    UINT flags;
    UINT callbackMessage;
    WCHAR tip[128];
    DWORD state;
    DWORD stateMask;
    WCHAR info[256];
    UINT timeout;
    WCHAR infoTitle[64];
    DWORD infoFlags;
    GUID item;
    UINT width;
    UINT height;
    UINT planes;
    UINT bitsPerPixel;
};

std::wstring Field(const WCHAR* text, std::size_t size) {
    std::size_t length = 0;
    while (length < size && text[length] != L'\0') {
        ++length;
    }
    return std::wstring(text, length);
}

}  // namespace

StandInTray::StandInTray() {
    InitializeCriticalSection(&lock_);
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, &threadId_);
    if (thread_ == nullptr || WaitForSingleObject(ready_, 10000) != WAIT_OBJECT_0) {
        throw std::runtime_error("the stand-in notification area did not start");
    }
}

StandInTray::~StandInTray() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
    CloseHandle(ready_);
    DeleteCriticalSection(&lock_);
}

DWORD WINAPI StandInTray::Run(void* self) {
    auto* tray = static_cast<StandInTray*>(self);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Shell_TrayWnd";
    RegisterClassExW(&windowClass);
    // Topmost, so that a search for the class finds it before Wine's own.
    HWND window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Shell_TrayWnd", nullptr, WS_POPUP, 0, 0,
                        0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tray));
    SetEvent(tray->ready_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    DestroyWindow(window);
    UnregisterClassW(L"Shell_TrayWnd", GetModuleHandleW(nullptr));
    return 0;
}

LRESULT CALLBACK StandInTray::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tray = reinterpret_cast<StandInTray*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && tray != nullptr) {
        tray->Receive(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void StandInTray::Receive(const COPYDATASTRUCT& data) {
    if (data.cbData < sizeof(WineNotifyData)) {
        return;
    }
    const auto* fields = static_cast<const WineNotifyData*>(data.lpData);
    TrayRecord record;
    record.message = static_cast<DWORD>(data.dwData);
    record.window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(fields->window));
    record.id = fields->id;
    record.flags = fields->flags;
    record.tip = Field(fields->tip, std::size(fields->tip));
    record.info = Field(fields->info, std::size(fields->info));
    record.infoTitle = Field(fields->infoTitle, std::size(fields->infoTitle));
    record.infoFlags = fields->infoFlags;
    EnterCriticalSection(&lock_);
    records_.push_back(record);
    const auto action = onRecord_;
    LeaveCriticalSection(&lock_);
    if (action) {
        action(record);
    }
}

void StandInTray::OnRecord(std::function<void(const TrayRecord&)> action) {
    EnterCriticalSection(&lock_);
    onRecord_ = std::move(action);
    LeaveCriticalSection(&lock_);
}

std::vector<TrayRecord> StandInTray::Records() const {
    EnterCriticalSection(&lock_);
    std::vector<TrayRecord> records = records_;
    LeaveCriticalSection(&lock_);
    return records;
}

std::vector<TrayRecord> StandInTray::Balloons() const {
    std::vector<TrayRecord> balloons;
    for (const TrayRecord& record : Records()) {
        if ((record.flags & NIF_INFO) != 0) {
            balloons.push_back(record);
        }
    }
    return balloons;
}

}  // namespace e2e
