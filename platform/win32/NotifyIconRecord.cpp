// NotifyIconRecord and BalloonRecord: the fields as given, the texts cut to their fields.
#include "platform/win32/NotifyIconRecord.h"

#include <algorithm>
#include <iterator>

#include "platform/win32/WideText.h"

namespace {

// Copies as much of `text` as fits before the terminator into a field of `size` characters.
void CopyCut(const std::string& text, wchar_t* field, std::size_t size) {
    const std::wstring wide = Wide(text);
    std::size_t length = std::min(wide.size(), size - 1);
    // Half of a surrogate pair is no character: cut before the pair instead.
    if (length < wide.size() && length > 0 && wide[length - 1] >= 0xD800 &&
        wide[length - 1] <= 0xDBFF)
        --length;
    std::copy_n(wide.begin(), length, field);
    field[length] = L'\0';
}

}  // namespace

NOTIFYICONDATAW NotifyIconRecord(const NotifyIconFields& data) {
    NOTIFYICONDATAW record = {};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = data.window;
    record.uID = data.id;
    record.uFlags = data.flags;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = data.icon;
    // The first version's tip field is the first 64 characters of today's.
    CopyCut(data.tip, record.szTip, 64);
    return record;
}

NOTIFYICONDATAW BalloonRecord(const BalloonFields& data, BalloonRecordKind kind) {
    NOTIFYICONDATAW record = {};
    record.hWnd = data.window;
    record.uID = data.id;
    record.uFlags = NIF_INFO;
    CopyCut(data.title, record.szInfoTitle, std::size(record.szInfoTitle));
    CopyCut(data.text, record.szInfo, std::size(record.szInfo));
    if (kind == BalloonRecordKind::WithOwnIcon) {
        record.cbSize = sizeof record;
        record.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
        record.hBalloonIcon = data.icon;
    } else {
        record.cbSize = NOTIFYICONDATAW_V2_SIZE;
        record.dwInfoFlags = NIIF_INFO;
    }
    return record;
}
