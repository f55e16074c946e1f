// The notification-area record: first-version size, the fields as given, the tip kept in its field.
#include "platform/win32/NotifyIconRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

NotifyIconFields Data(const std::string& tip) {
    NotifyIconFields data;
    data.window = reinterpret_cast<HWND>(0x1234);
    data.id = 1;
    data.flags = 7;
    data.callbackMessage = 1124;
    data.icon = reinterpret_cast<HICON>(0x5678);
    data.tip = tip;
    return data;
}

std::wstring TipOf(const NOTIFYICONDATAW& record) {
    return record.szTip;
}

TEST(NotifyIconRecord, IsOfTheFirstVersionWithTheFieldsAsGiven) {
    const NOTIFYICONDATAW record = NotifyIconRecord(Data("Время в Интернете "));
    EXPECT_EQ(record.cbSize, NOTIFYICONDATAW_V1_SIZE);
    EXPECT_EQ(record.hWnd, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(record.uID, 1u);
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, 1124u);
    EXPECT_EQ(record.hIcon, reinterpret_cast<HICON>(0x5678));
    EXPECT_EQ(TipOf(record),
              L"\u0412\u0440\u0435\u043c\u044f \u0432 "
              L"\u0418\u043d\u0442\u0435\u0440\u043d\u0435\u0442\u0435 ");
}

TEST(NotifyIconRecord, ATipOfSixtyThreeCharactersFillsTheFirstVersionField) {
    const std::string tip(63, 'x');
    const NOTIFYICONDATAW record = NotifyIconRecord(Data(tip));
    EXPECT_EQ(TipOf(record), std::wstring(63, L'x'));
}

TEST(NotifyIconRecord, ALongerTipIsCutAndNothingIsWrittenPastTheField) {
    const NOTIFYICONDATAW record = NotifyIconRecord(Data(std::string(200, 'x')));
    EXPECT_EQ(TipOf(record), std::wstring(63, L'x'));
    // The newer versions' larger field: the first version's record ends at character 64.
    for (std::size_t i = 64; i < std::size(record.szTip); ++i)
        EXPECT_EQ(record.szTip[i], L'\0') << i;
}

TEST(NotifyIconRecord, ACutNeverSplitsASurrogatePair) {
    // 62 letters and a character outside the basic plane, which takes two UTF-16 units.
    const NOTIFYICONDATAW record = NotifyIconRecord(Data(std::string(62, 'x') + "\U0001F30D!"));
    EXPECT_EQ(TipOf(record), std::wstring(62, L'x'));
}

}  // namespace
