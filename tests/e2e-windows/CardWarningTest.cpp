// The card's warnings as the shell receives them: a balloon of the icon with the program's name
// and icon, once per card across restarts, and a click on it that shows the main window.
#include <windows.h>

#include <shellapi.h>

#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StandInTray.h"
#include "tests/e2e-windows/StoredCounters.h"
#include "tests/e2e-windows/TimePicker.h"

namespace e2e {
namespace {

class CardWarningTest : public SekundarTest {
  protected:
    // The balloons that the shell has received, waited for until there are `count`.
    std::vector<TrayRecord> AwaitBalloons(std::size_t count) {
        Await([&] { return tray.Balloons().size() >= count; }, kActionTimeout, "the balloon");
        return tray.Balloons();
    }

    void ExpectBalloon(const TrayRecord& balloon, HWND main, const std::string& text) {
        EXPECT_EQ(balloon.message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(balloon.window, main);
        EXPECT_EQ(balloon.id, 1u);
        EXPECT_EQ(balloon.flags, static_cast<UINT>(NIF_INFO));  // the tip stays as it was
        EXPECT_EQ(balloon.infoTitle, L"Sekundar");
        EXPECT_EQ(Utf8(balloon.info), text);
        EXPECT_EQ(balloon.infoFlags, static_cast<DWORD>(NIIF_USER | NIIF_LARGE_ICON));
    }

    StandInTray tray;
};

TEST_F(CardWarningTest, TenMinutesLeftAtStartAreWarnedOfOnceAndAClickShowsTheWindow) {
    WriteProgramKey(true, 0, DayFraction(DaySeconds(0, 15, 0)), DayFraction(DaySeconds(0, 5, 0)));
    SekundarProcess& program = Start({L"/hide"});
    HWND main = program.WaitForMainWindow();
    const auto balloons = AwaitBalloons(1);
    ExpectBalloon(balloons[0], main, "На карточке осталось 10 минут");
    EXPECT_EQ(ReadValue(kProgramKey, L"CardWarned"), RegValue::Dword(1));
    EXPECT_FALSE(IsWindowVisible(main));

    PostMessageW(main, kTrayMessage, 1, NIN_BALLOONUSERCLICK);
    AwaitShown(main);
    connection.WaitForTicks(2);
    EXPECT_EQ(tray.Balloons().size(), 1u);
}

TEST_F(CardWarningTest, AUsedUpCardIsWarnedOfOnceAcrossRestartsAndItsNoticeStillBlinks) {
    WriteProgramKey(true, 0, DayFraction(DaySeconds(0, 5, 0)), DayFraction(DaySeconds(0, 5, 0)));
    SekundarProcess& first = Start({L"/hide"});
    ExpectBalloon(AwaitBalloons(1)[0], first.WaitForMainWindow(), "Время на карточке закончилось");
    EXPECT_EQ(ReadValue(kProgramKey, L"CardWarned"), RegValue::Dword(2));
    StopAll();

    SekundarProcess& second = Start();
    HWND main = second.WaitForMainWindow();
    HWND notice = Control(main, "Время на карточке закончилось");
    Await([notice] { return IsWindowVisible(notice) != FALSE; }, kActionTimeout,
          "the notice to blink");
    connection.WaitForTicks(2);
    EXPECT_EQ(tray.Balloons().size(), 1u);
}

}  // namespace
}  // namespace e2e
