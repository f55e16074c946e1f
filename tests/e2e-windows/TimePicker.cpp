// The time fields of another process: the time they show, and a time typed in as the user does.
#include "tests/e2e-windows/TimePicker.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "tests/e2e-windows/Wait.h"
#include "tests/e2e-windows/Window.h"

namespace e2e {

namespace {

constexpr UINT kSendTimeoutMs = 5000;

// A SYSTEMTIME in the field's own process: the field writes its time through a pointer that
// must be valid there, not here.
class RemoteTime {
  public:
    explicit RemoteTime(HWND window) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               processId);
        if (process_ == nullptr) {
            throw std::runtime_error("cannot open the process of a time field");
        }
        address_ = VirtualAllocEx(process_, nullptr, sizeof(SYSTEMTIME), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
        if (address_ == nullptr) {
            CloseHandle(process_);
            throw std::runtime_error("cannot allocate memory in the process of a time field");
        }
    }
    ~RemoteTime() {
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    RemoteTime(const RemoteTime&) = delete;
    RemoteTime& operator=(const RemoteTime&) = delete;

    LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
    SYSTEMTIME Read() const {
        SYSTEMTIME time{};
        if (!ReadProcessMemory(process_, address_, &time, sizeof time, nullptr)) {
            throw std::runtime_error("cannot read the time of a time field");
        }
        return time;
    }

  private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

void PostChar(HWND field, char character) {
    PostMessageW(field, WM_CHAR, static_cast<WPARAM>(character), 1);
}

}  // namespace

HWND TimeFieldBeside(HWND dialog, std::string_view heading, std::string_view caption) {
    HWND headingLabel = FindChildByText(dialog, heading);
    HWND panel = headingLabel == nullptr ? nullptr : GetParent(headingLabel);
    HWND label = panel == nullptr ? nullptr : FindChildByText(panel, caption);
    if (label == nullptr) {
        throw std::runtime_error("no label \"" + std::string(caption) + "\" under \"" +
                                 std::string(heading) + "\"");
    }
    for (HWND child : Descendants(panel)) {
        if (WindowClass(child) == DATETIMEPICK_CLASSW &&
            OuterRect(child).top == OuterRect(label).top) {
            return child;
        }
    }
    throw std::runtime_error("no time field beside \"" + std::string(caption) + "\"");
}

int ShownDaySeconds(HWND field) {
    RemoteTime remote(field);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(field, DTM_GETSYSTEMTIME, 0, remote.Address(), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &result)) {
        throw std::runtime_error("the time field does not answer");
    }
    if (result != GDT_VALID) {
        throw std::runtime_error("the time field shows no time");
    }
    const SYSTEMTIME time = remote.Read();
    return DaySeconds(time.wHour, time.wMinute, time.wSecond);
}

void TypeTime(HWND field, int daySeconds) {
    RECT client{};
    GetClientRect(field, &client);
    // Right of the digits and left of the drop-down button: the click focuses the field and
    // selects its last part.
    const LPARAM point = MAKELPARAM(client.right - 24, client.bottom / 2);
    PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(field, WM_LBUTTONUP, 0, point);
    const int parts[] = {daySeconds / 3600, daySeconds / 60 % 60, daySeconds % 60};
    for (int part : parts) {
        // Right arrow from the last part wraps to the hours; from there it steps to the minutes
        // and the seconds. Two digits complete a part.
        PostMessageW(field, WM_KEYDOWN, VK_RIGHT, 1);
        PostChar(field, static_cast<char>('0' + part / 10));
        PostChar(field, static_cast<char>('0' + part % 10));
    }
    Await([&] { return ShownDaySeconds(field) == daySeconds; }, kActionTimeout,
          "the time field to show the typed time");
}

}  // namespace e2e
