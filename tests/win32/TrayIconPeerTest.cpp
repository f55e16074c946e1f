// The tray icon's Win32 peer: the records the shell gets, the icon's messages, keeping it shown.
#include "platform/win32/TrayIconPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Forms.h"

namespace {

struct Sent {
    DWORD message;
    NOTIFYICONDATAW record;
};

class TrayIconPeerTest : public ::testing::Test {
  protected:
    const HWND window = reinterpret_cast<HWND>(0x1234);
    const HICON appIcon = reinterpret_cast<HICON>(0x5678);
    TForm owner{"TTrayOwner", "owner", 0, 0, 100, 100, false, TPosition::poDesigned};
    TTrayIcon icon{owner};
    std::vector<Sent> sent;
    int failingCalls = 0;  // so many coming calls to the shell fail
    Win32TrayIcon peer{icon, window, appIcon, [this](DWORD message, const NOTIFYICONDATAW& r) {
                           if (failingCalls > 0) {
                               --failingCalls;
                               return false;
                           }
                           sent.push_back({message, r});
                           return true;
                       }};

    static std::wstring Tip(const Sent& call) { return call.record.szTip; }
    void ExpectFullRecord(const Sent& call, DWORD message, const std::wstring& tip) {
        EXPECT_EQ(call.message, message);
        EXPECT_EQ(call.record.cbSize, NOTIFYICONDATAW_V1_SIZE);
        EXPECT_EQ(call.record.hWnd, window);
        EXPECT_EQ(call.record.uID, 1u);
        EXPECT_EQ(call.record.uFlags, 7u);
        EXPECT_EQ(call.record.uCallbackMessage, 1124u);
        EXPECT_EQ(call.record.hIcon, appIcon);
        EXPECT_EQ(Tip(call), tip);
    }
};

TEST_F(TrayIconPeerTest, TheAddCarriesTheIconTheCallbackAndTheTip) {
    peer.Add("Время в Интернете ");
    ASSERT_EQ(sent.size(), 1u);
    ExpectFullRecord(sent[0], NIM_ADD,
                     L"\u0412\u0440\u0435\u043c\u044f \u0432 "
                     L"\u0418\u043d\u0442\u0435\u0440\u043d\u0435\u0442\u0435 ");
    EXPECT_FALSE(peer.RetryTimer().Enabled());
}

TEST_F(TrayIconPeerTest, ATipChangeSendsTheTipAloneCutTo63Characters) {
    peer.Add("a");
    peer.SetTip(std::string(40, 'x') + "\n\r" + std::string(40, 'y'));
    ASSERT_EQ(sent.size(), 2u);
    const Sent& modify = sent[1];
    EXPECT_EQ(modify.message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(modify.record.cbSize, NOTIFYICONDATAW_V1_SIZE);
    EXPECT_EQ(modify.record.hWnd, window);
    EXPECT_EQ(modify.record.uID, 1u);
    EXPECT_EQ(modify.record.uFlags, static_cast<UINT>(NIF_TIP));
    EXPECT_EQ(modify.record.uFlags, 4u);
    EXPECT_EQ(Tip(modify), std::wstring(40, L'x') + L"\n\r" + std::wstring(21, L'y'));
}

TEST_F(TrayIconPeerTest, TheIconsMessagesBecomeActivationAndMenuRequest) {
    int activations = 0;
    int menus = 0;
    icon.OnActivate = [&](TObject*) { ++activations; };
    icon.OnMenuRequest = [&](TObject*) { ++menus; };
    peer.Add("a");
    for (const LPARAM ignored : {512, 513, 514, 516, 518, 519})
        EXPECT_TRUE(peer.Message(1124, ignored)) << ignored;
    EXPECT_EQ(activations + menus, 0);
    EXPECT_TRUE(peer.Message(1124, 515));
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(peer.Message(1124, 517));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(peer.Message(1125, 515));
    EXPECT_TRUE(HandleTrayIconMessage(window, 1124, 515));
    EXPECT_EQ(activations, 2);
    EXPECT_FALSE(HandleTrayIconMessage(reinterpret_cast<HWND>(0x4321), 1124, 515));
}

TEST_F(TrayIconPeerTest, ARestartedShellGetsTheIconBackWithTheLastTipUntilItIsRemoved) {
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbarCreated, 0u);
    peer.Add("a");
    peer.SetTip("b");
    sent.clear();
    EXPECT_TRUE(peer.Message(taskbarCreated, 0));
    ASSERT_EQ(sent.size(), 1u);
    ExpectFullRecord(sent[0], NIM_ADD, L"b");

    peer.Remove();
    ASSERT_EQ(sent.size(), 2u);
    ExpectFullRecord(sent[1], NIM_DELETE, L"");
    peer.Message(taskbarCreated, 0);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(TrayIconPeerTest, AFirstAddThatFailsIsTriedAgainEveryFiveSecondsUntilTheShellTakesIt) {
    failingCalls = 1;
    peer.Add("a");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(peer.RetryTimer().Enabled());
    EXPECT_EQ(peer.RetryTimer().Interval(), 5000u);
    peer.SetTip("Время работы в Интернете: 0:00:00");
    EXPECT_TRUE(sent.empty());  // no changes of an icon that is not there

    failingCalls = 2;
    for (int i = 0; i < 3; ++i)
        peer.RetryTimer().Fire();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Tip(sent[0]),
              L"\u0412\u0440\u0435\u043c\u044f \u0440\u0430\u0431\u043e\u0442\u044b "
              L"\u0432 \u0418\u043d\u0442\u0435\u0440\u043d\u0435\u0442\u0435: "
              L"0:00:00");
    ExpectFullRecord(sent[0], NIM_ADD, Tip(sent[0]));
    EXPECT_FALSE(peer.RetryTimer().Enabled());
}

TEST_F(TrayIconPeerTest, RemovalStopsTheRetries) {
    failingCalls = 1;
    peer.Add("a");
    peer.Remove();
    EXPECT_FALSE(peer.RetryTimer().Enabled());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, static_cast<DWORD>(NIM_DELETE));
}

}  // namespace
