// The mouse object and the command-line accessor, over the backend.
#include "platform/SysUtils.h"

#include "platform/SessionApi.h"

TMouse Mouse;

TPoint TMouse::CursorPos() const {
    return PlatformSession().CursorPos();
}

std::string ParamStr(int index) {
    if (index == 0)
        return PlatformSession().ExeName();
    const auto arguments = PlatformSession().Arguments();
    if (index < 0 || index > static_cast<int>(arguments.size()))
        return {};
    return arguments[static_cast<std::size_t>(index) - 1];
}
