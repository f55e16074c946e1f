// LocaleItem: GetLocaleInfoW into a buffer that holds any item.
#include "platform/win32/LocaleItems.h"

#include <iterator>

#include "platform/win32/WideText.h"

std::string LocaleItem(LCTYPE item) {
    wchar_t buffer[100] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, static_cast<int>(std::size(buffer))) == 0)
        return {};
    return Narrow(buffer);
}
