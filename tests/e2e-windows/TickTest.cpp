// The once-a-second tick: which connection states count, and what each counted second leaves.
#include "tests/e2e-windows/SekundarTest.h"

namespace e2e {
namespace {

TEST_F(SekundarTest, EachOnlineTickAddsOneSecondAndStoresIt) {
    HWND main = Start().WaitForMainWindow();

    for (int seconds = 1; seconds <= 3; ++seconds) {
        SCOPED_TRACE(seconds);
        connection.AnswerNext(1, TRUE, kModem);
        connection.WaitUntilAnswered();
        EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(seconds));
        EXPECT_EQ(ShownCounter(main), PerSecondText(seconds));
    }
}

TEST_F(SekundarTest, OnlyAModemOrAProxyConnectionCounts) {
    struct Case {
        const char* name;
        BOOL result;
        DWORD flags;
        bool online;
    };
    const Case cases[] = {
        {"modem", TRUE, kModem, true},
        {"LAN alone", TRUE, kLan, false},
        {"LAN through a proxy", TRUE, kLan | kProxy, true},
        {"modem marked offline (0x21)", TRUE, kModem | 0x20, true},
        {"LAN with RAS installed, Wine's own answer (0x12)", TRUE, kLan | 0x10, false},
        {"no connection", TRUE, 0, false},
        {"failing probe with modem flags", FALSE, kModem, false},
        {"failing probe with proxy flags", FALSE, kProxy, false},
    };
    constexpr int kTicks = 2;
    HWND main = Start().WaitForMainWindow();

    int counted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.AnswerNext(kTicks, c.result, c.flags);
        connection.WaitUntilAnswered();
        counted += c.online ? kTicks : 0;
        EXPECT_EQ(StoredDays(L"InetTime"), OneSecondSteps(counted));
        EXPECT_EQ(ShownCounter(main), PerSecondText(counted));
    }
}

}  // namespace
}  // namespace e2e
