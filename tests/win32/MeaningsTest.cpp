// The Win32 numbers behind the toolkit's meanings: connection flags and message boxes.
#include "platform/win32/Meanings.h"

#include <gtest/gtest.h>

namespace {

struct FlagsCase {
    DWORD flags;
    bool modem;
    bool lan;
    bool proxy;
};

TEST(Meanings, ConnectionFlagsBecomeTheKindsOfConnection) {
    const FlagsCase cases[] = {
        {0x00, false, false, false}, {0x01, true, false, false}, {0x02, false, true, false},
        {0x04, false, false, true},  {0x06, false, true, true},  {0x21, true, false, false},
        {0x12, false, true, false},  {0x27, true, true, true},
    };
    for (const auto& c : cases) {
        const ConnectionState state = ConnectionStateOf(c.flags);
        EXPECT_EQ(state.modem, c.modem) << std::hex << c.flags;
        EXPECT_EQ(state.lan, c.lan) << std::hex << c.flags;
        EXPECT_EQ(state.proxy, c.proxy) << std::hex << c.flags;
    }
}

TEST(Meanings, MessageBoxesUseTheProgramsFlagsAndAnswers) {
    EXPECT_EQ(MessageBoxFlags(TMsgBoxKind::Question), 0x24u);
    EXPECT_EQ(MessageBoxFlags(TMsgBoxKind::Error), 0x10u);
    EXPECT_EQ(MessageBoxAnswer(IDYES), TMsgBoxAnswer::Yes);
    EXPECT_EQ(MessageBoxAnswer(IDNO), TMsgBoxAnswer::No);
    EXPECT_EQ(MessageBoxAnswer(IDOK), TMsgBoxAnswer::Ok);
    EXPECT_EQ(MessageBoxAnswer(0), TMsgBoxAnswer::Ok);  // the box could not be shown: no Yes
}

}  // namespace
