// The time fields of another process: the time they show, and a time typed in as the user does.
#include "tests/e2e-windows/TimePicker.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "tests/e2e-windows/RemoteMemory.h"
#include "tests/e2e-windows/Wait.h"
#include "tests/e2e-windows/Window.h"

namespace e2e {

namespace {

constexpr UINT kSendTimeoutMs = 5000;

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

// The field writes its time through a pointer that must be valid in its own process.
int ShownDaySeconds(HWND field) {
    RemoteMemory remote(field, sizeof(SYSTEMTIME));
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(field, DTM_GETSYSTEMTIME, 0, remote.Address(), SMTO_ABORTIFHUNG,
                             kSendTimeoutMs, &result)) {
        throw std::runtime_error("the time field does not answer");
    }
    if (result != GDT_VALID) {
        throw std::runtime_error("the time field shows no time");
    }
    SYSTEMTIME time{};
    remote.Read(&time, sizeof time);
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
