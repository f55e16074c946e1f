// The tray icon's Win32 peer: the records the shell gets, the icon's messages, keeping it shown.
#include "platform/win32/TrayIconPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/WideText.h"

namespace {

struct Sent {
    DWORD message;
    NOTIFYICONDATAW record;
};

// What the icon reported to its owner, in order.
struct Events : TrayIconEvents {
    std::vector<std::string> seen;
    void UserActivate() override { seen.push_back("activate"); }
    void UserMenuRequest() override { seen.push_back("menu"); }
    void UserNotificationClick() override { seen.push_back("notification"); }
};

class TrayIconPeerTest : public ::testing::Test {
  protected:
    ~TrayIconPeerTest() override { DestroyWindow(window); }

    // A real window, which the retry timer is set on.
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const HICON appIcon = reinterpret_cast<HICON>(0x5678);
    Events events;
    std::vector<Sent> sent;
    int failingCalls = 0;  // so many coming calls to the shell fail
    // A balloon record of this size is refused, as a shell older than it does.
    DWORD refusedSize = 0;
    Win32TrayIcon peer{events, window, appIcon, [this](DWORD message, const NOTIFYICONDATAW& r) {
                           if (failingCalls > 0) {
                               --failingCalls;
                               return false;
                           }
                           if (r.cbSize == refusedSize)
                               return false;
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
    EXPECT_FALSE(peer.Retrying());
}

TEST_F(TrayIconPeerTest, ATipChangeSendsTheTipAloneCutTo63Characters) {
    peer.Add("a");
    // The card text under a 12-hour format: longer than the field.
    const std::string card =
        "Всего:        11:59:59 PM\n\rПрошло:    10:00:00 AM\n\rОсталось: 01:59:59 PM";
    ASSERT_GT(Wide(card).size(), 63u);
    peer.SetTip(card);
    ASSERT_EQ(sent.size(), 2u);
    const Sent& modify = sent[1];
    EXPECT_EQ(modify.message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(modify.record.cbSize, NOTIFYICONDATAW_V1_SIZE);
    EXPECT_EQ(modify.record.hWnd, window);
    EXPECT_EQ(modify.record.uID, 1u);
    EXPECT_EQ(modify.record.uFlags, static_cast<UINT>(NIF_TIP));
    EXPECT_EQ(modify.record.uFlags, 4u);
    EXPECT_EQ(Tip(modify), Wide(card).substr(0, 63));
}

TEST_F(TrayIconPeerTest, TheIconsMessagesBecomeActivationMenuRequestAndNotificationClick) {
    peer.Add("a");
    for (const LPARAM ignored : {512, 513, 514, 516, 518, 519, 0x402, 0x403, 0x404})
        EXPECT_TRUE(peer.Message(1124, 1, ignored)) << ignored;
    EXPECT_TRUE(events.seen.empty());
    EXPECT_TRUE(peer.Message(1124, 1, 515));
    EXPECT_TRUE(peer.Message(1124, 1, 517));
    EXPECT_TRUE(peer.Message(1124, 1, NIN_BALLOONUSERCLICK));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"activate", "menu", "notification"}));
    EXPECT_FALSE(peer.Message(1125, 1, 515));
    EXPECT_TRUE(HandleTrayIconMessage(window, 1124, 1, 515));
    EXPECT_EQ(events.seen.back(), "activate");
    EXPECT_EQ(events.seen.size(), 4u);
    EXPECT_FALSE(HandleTrayIconMessage(GetDesktopWindow(), 1124, 1, 515));
}

TEST_F(TrayIconPeerTest, ARestartedShellGetsTheIconBackWithTheLastTipUntilItIsRemoved) {
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbarCreated, 0u);
    peer.Add("a");
    peer.SetTip("b");
    sent.clear();
    EXPECT_TRUE(peer.Message(taskbarCreated, 0, 0));
    ASSERT_EQ(sent.size(), 1u);
    ExpectFullRecord(sent[0], NIM_ADD, L"b");

    peer.Remove();
    ASSERT_EQ(sent.size(), 2u);
    ExpectFullRecord(sent[1], NIM_DELETE, L"");
    peer.Message(taskbarCreated, 0, 0);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(TrayIconPeerTest, AFirstAddThatFailsIsTriedAgainByTheRetryTimerUntilTheShellTakesIt) {
    ASSERT_NE(window, nullptr);
    failingCalls = 1;
    peer.Add("a");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(peer.Retrying());
    peer.SetTip("Время работы в Интернете: 0:00:00");
    EXPECT_TRUE(sent.empty());  // no changes of an icon that is not there

    failingCalls = 2;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(peer.Message(WM_TIMER, Win32TrayIcon::kRetryTimer, 0));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Tip(sent[0]),
              L"\u0412\u0440\u0435\u043c\u044f \u0440\u0430\u0431\u043e\u0442\u044b "
              L"\u0432 \u0418\u043d\u0442\u0435\u0440\u043d\u0435\u0442\u0435: "
              L"0:00:00");
    ExpectFullRecord(sent[0], NIM_ADD, Tip(sent[0]));
    EXPECT_FALSE(peer.Retrying());
    EXPECT_FALSE(KillTimer(window, Win32TrayIcon::kRetryTimer));  // the peer stopped it
    peer.Message(WM_TIMER, Win32TrayIcon::kRetryTimer, 0);        // a tick already on its way
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(peer.Message(WM_TIMER, Win32TrayIcon::kRetryTimer + 1, 0));
}

TEST_F(TrayIconPeerTest, RemovalStopsTheRetries) {
    failingCalls = 1;
    peer.Add("a");
    EXPECT_TRUE(KillTimer(window, Win32TrayIcon::kRetryTimer));  // the timer is the window's
    peer.Remove();
    sent.clear();
    failingCalls = 1;
    peer.Add("a");
    peer.Remove();
    EXPECT_FALSE(KillTimer(window, Win32TrayIcon::kRetryTimer));
    EXPECT_FALSE(peer.Retrying());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, static_cast<DWORD>(NIM_DELETE));
}

// The balloon changes the shown icon with NIF_INFO alone, so the tip stays; the title and text
// are cut to their fields as the tip is.
TEST_F(TrayIconPeerTest, ANotificationIsABalloonWithTheProgramsIconAndItsTextsCutToFit) {
    peer.Add("a");
    const std::string text = "На карточке осталось 10 минут";
    peer.ShowNotification("Sekundar", text);
    ASSERT_EQ(sent.size(), 2u);
    const NOTIFYICONDATAW& balloon = sent[1].record;
    EXPECT_EQ(sent[1].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(balloon.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(balloon.hWnd, window);
    EXPECT_EQ(balloon.uID, 1u);
    EXPECT_EQ(balloon.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(std::wstring(balloon.szInfoTitle), L"Sekundar");
    EXPECT_EQ(std::wstring(balloon.szInfo), Wide(text));
    EXPECT_EQ(balloon.dwInfoFlags, static_cast<DWORD>(NIIF_USER | NIIF_LARGE_ICON));
    EXPECT_EQ(balloon.hBalloonIcon, appIcon);

    peer.ShowNotification(std::string(70, 't'), std::string(300, 'x') + "\xF0\x9F\x8C\x8D");
    const NOTIFYICONDATAW& cut = sent.back().record;
    EXPECT_EQ(std::wstring(cut.szInfoTitle), std::wstring(63, L't'));
    EXPECT_EQ(std::wstring(cut.szInfo), std::wstring(255, L'x'));
    // A pair cut in two at the field's end is left out whole.
    peer.ShowNotification("t", std::string(254, 'x') + "\xF0\x9F\x8C\x8D");
    EXPECT_EQ(std::wstring(sent.back().record.szInfo), std::wstring(254, L'x'));
}

TEST_F(TrayIconPeerTest, AShellThatRefusesTheNewerRecordGetsTheOlderOneWithTheInformationIcon) {
    peer.Add("a");
    refusedSize = sizeof(NOTIFYICONDATAW);
    peer.ShowNotification("Sekundar", "Время на карточке закончилось");
    ASSERT_EQ(sent.size(), 2u);
    const NOTIFYICONDATAW& balloon = sent[1].record;
    EXPECT_EQ(balloon.cbSize, NOTIFYICONDATAW_V2_SIZE);
    EXPECT_EQ(balloon.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(balloon.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(std::wstring(balloon.szInfoTitle), L"Sekundar");
}

// At logon the shell may take the icon only later; a warning asked for meanwhile follows the
// add, and one whose icon was removed is not shown.
TEST_F(TrayIconPeerTest, ANotificationWaitsForTheShellToHaveTheIcon) {
    failingCalls = 1;
    peer.Add("a");
    peer.ShowNotification("Sekundar", "first");
    peer.ShowNotification("Sekundar", "second");
    EXPECT_TRUE(sent.empty());
    peer.Message(WM_TIMER, Win32TrayIcon::kRetryTimer, 0);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(std::wstring(sent[1].record.szInfo), L"first");
    EXPECT_EQ(std::wstring(sent[2].record.szInfo), L"second");

    sent.clear();
    peer.Remove();
    peer.ShowNotification("Sekundar", "after");
    peer.Message(RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, static_cast<DWORD>(NIM_DELETE));
}

}  // namespace
