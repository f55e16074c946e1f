// NotifyIconRecord: the fields as given, the tip cut to the first version's field.
#include "platform/win32/NotifyIconRecord.h"

#include <algorithm>

#include "platform/win32/WideText.h"

NOTIFYICONDATAW NotifyIconRecord(const NotifyIconFields& data) {
    NOTIFYICONDATAW record = {};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = data.window;
    record.uID = data.id;
    record.uFlags = data.flags;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = data.icon;
    constexpr std::size_t kTipField = 64;
    const std::wstring tip = Wide(data.tip);
    std::size_t length = std::min(tip.size(), kTipField - 1);
    // Half of a surrogate pair is no character: cut before the pair instead.
    if (length < tip.size() && length > 0 && tip[length - 1] >= 0xD800 && tip[length - 1] <= 0xDBFF)
        --length;
    std::copy_n(tip.begin(), length, record.szTip);
    record.szTip[length] = L'\0';
    return record;
}
