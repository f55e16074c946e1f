// LocaleTimeFormat: the time items of the user's default locale through GetLocaleInfoW.
#include "platform/win32/LocaleTimeFormat.h"

#include "platform/win32/LocaleItems.h"

TimeFormat LocaleTimeFormat::Current() {
    if (valid_)
        return cached_;
    TimeFormat format;
    format.leadingZero = LocaleItem(LOCALE_ITLZERO) == "1";
    format.clock24 = LocaleItem(LOCALE_ITIME) == "1";
    format.designatorFirst = LocaleItem(LOCALE_ITIMEMARKPOSN) == "1";
    format.separator = LocaleItem(LOCALE_STIME);
    format.am = LocaleItem(LOCALE_S1159);
    format.pm = LocaleItem(LOCALE_S2359);
    cached_ = format;
    valid_ = true;
    return cached_;
}
