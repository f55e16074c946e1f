// The mouse object and the command-line accessor, over the backend.
#include "platform/SysUtils.h"

#include "platform/Backend.h"

TMouse Mouse;

TPoint TMouse::CursorPos() const {
    return Platform().CursorPos();
}

std::string ParamStr(int index) {
    if (index == 0)
        return Platform().ExeName();
    const auto arguments = Platform().Arguments();
    if (index < 0 || index > static_cast<int>(arguments.size()))
        return {};
    return arguments[static_cast<std::size_t>(index) - 1];
}
