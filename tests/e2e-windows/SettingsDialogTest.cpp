// The settings dialog: opening it, what "OK" stores and shows, and leaving it without storing.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "tests/e2e-windows/DialogWindow.h"
#include "tests/e2e-windows/SekundarTest.h"
#include "tests/e2e-windows/StoredCounters.h"
#include "tests/e2e-windows/TimePicker.h"

namespace e2e {
namespace {

constexpr int kTrayMenuSettings = 2;
constexpr char kPerSecondPanel[] = "Установка времени посекундного тарифа";
constexpr char kCardPanel[] = "Установка времени карточки";
constexpr char kPerSecond[] = "Посекундный";
constexpr char kCard[] = "По карточке";
constexpr char kWarning[] = "Предупреждать, когда останется";
constexpr char kDaysPassed[] = "Прошло, дней";
constexpr char kDaysTotal[] = "Всего, дней";

// The time text under the Russian time format.
std::string TimeText(int daySeconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", daySeconds / 3600, daySeconds / 60 % 60,
                  daySeconds % 60);
    return text;
}

class SettingsDialogTest : public SekundarTest {
  protected:
    HWND OpenWithButton(const SekundarProcess& program, HWND main) {
        ClickButton(main, "Настройка");
        return program.WaitForWindowOfClass(L"TfrmSetings", "the settings dialog");
    }

    HWND PerSecondField(HWND dialog) { return TimeFieldBeside(dialog, kPerSecondPanel, "Прошло"); }
    HWND CardTotalField(HWND dialog) { return TimeFieldBeside(dialog, kCardPanel, "Всего"); }
    HWND CardUsedField(HWND dialog) { return TimeFieldBeside(dialog, kCardPanel, "Прошло"); }
    // The warning's time field: the one in the panel of the warning's check box.
    HWND WarningField(HWND dialog) {
        for (HWND child : Descendants(GetParent(Control(dialog, kWarning)))) {
            if (WindowClass(child) == DATETIMEPICK_CLASSW) {
                return child;
            }
        }
        throw std::runtime_error("the warning has no time field");
    }

    void ChooseMode(HWND dialog, bool card) {
        ClickButton(dialog, card ? kCard : kPerSecond);
        const LONG height = card ? 454 : 271;
        Await([=] { return OuterSize(dialog).cy == height; }, kActionTimeout,
              "the dialog to change its layout");
    }

    // The narrowed dialog at its design place, the mode's radio button checked and its panel
    // under the mode box, wholly inside the dialog.
    void ExpectLayout(HWND dialog, bool card) {
        EXPECT_EQ(WindowText(dialog), "Настройка программы");
        const RECT outer = OuterRect(dialog);
        EXPECT_EQ(outer.left, 99);
        EXPECT_EQ(outer.top, 127);
        EXPECT_EQ(OuterSize(dialog).cx, 273);
        EXPECT_EQ(OuterSize(dialog).cy, card ? 454 : 271);
        for (const char* caption : {kPerSecond, kCard, "OK", "Закрыть"}) {
            SCOPED_TRACE(caption);
            EXPECT_TRUE(IsWindowVisible(Control(dialog, caption)));
        }
        EXPECT_EQ(IsChecked(Control(dialog, kPerSecond)), !card);
        EXPECT_EQ(IsChecked(Control(dialog, kCard)), card);
        EXPECT_EQ(IsWindowVisible(Control(dialog, kPerSecondPanel)) != FALSE, !card);
        EXPECT_EQ(IsWindowVisible(Control(dialog, kCardPanel)) != FALSE, card);

        const RECT panel =
            RectInClient(GetParent(Control(dialog, card ? kCardPanel : kPerSecondPanel)), dialog);
        EXPECT_EQ(panel.left, 8);
        EXPECT_EQ(panel.top, 72);
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_LE(panel.right, client.right);
        EXPECT_LE(panel.bottom, client.bottom);

        // The counters' days lie under the mode's panel, and the card's warning under them,
        // wholly inside the dialog.
        const RECT days = RectInClient(GetParent(FieldBeside(dialog, kDaysPassed)), dialog);
        EXPECT_EQ(days.left, 8);
        EXPECT_EQ(days.top, panel.bottom + 7);
        EXPECT_LE(days.bottom, client.bottom);
        HWND warning = Control(dialog, kWarning);
        EXPECT_EQ(IsWindowVisible(warning) != FALSE, card);
        if (card) {
            const RECT below = RectInClient(GetParent(warning), dialog);
            EXPECT_EQ(below.left, 8);
            EXPECT_EQ(below.top, days.bottom + 7);
            EXPECT_LE(below.right, client.right);
            EXPECT_LE(below.bottom, client.bottom);
        }
    }

    // The card layout of the main window, with the card's three times in their rows.
    void ExpectCardLayout(HWND main, int total, int used) {
        EXPECT_EQ(OuterSize(main).cy, 202);
        EXPECT_EQ(CardRow(main, "Всего на карточке"), TimeText(total));
        EXPECT_EQ(CardRow(main, "Прошло времени"), TimeText(used));
        EXPECT_EQ(CardRow(main, "Осталось времени"), TimeText(total - used));
    }

    // The text shown beside a visible caption of the main window's card panel.
    std::string CardRow(HWND main, const char* caption) {
        HWND label = Control(main, caption);
        if (!IsWindowVisible(label)) {
            return "(hidden)";
        }
        for (HWND sibling : Descendants(GetParent(label))) {
            if (sibling != label && OuterRect(sibling).top == OuterRect(label).top) {
                return WindowText(sibling);
            }
        }
        return "(nothing beside it)";
    }
};

TEST_F(SettingsDialogTest, OpensModallyFromTheButtonAndTheTrayInThePerSecondLayout) {
    const int inet = DaySeconds(1, 2, 5);
    const int total = DaySeconds(5, 0, 0);
    const int used = DaySeconds(0, 0, 59);
    WriteProgramKey(false, DayFraction(inet), DayFraction(total), DayFraction(used));
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"the button \"Настройка\"", [&] { ClickButton(main, "Настройка"); }},
        {"the tray item \"Настойка\"",
         [&] { ChooseTrayMenuItem(program, main, kTrayMenuSettings); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        HWND dialog = program.WaitForWindowOfClass(L"TfrmSetings", "the settings dialog");
        ExpectLayout(dialog, false);
        EXPECT_FALSE(IsWindowEnabled(main));
        // All three fields are loaded, the hidden card fields too.
        EXPECT_EQ(ShownDaySeconds(PerSecondField(dialog)), inet);
        EXPECT_EQ(ShownDaySeconds(CardTotalField(dialog)), total);
        EXPECT_EQ(ShownDaySeconds(CardUsedField(dialog)), used);

        ClickButton(dialog, "Закрыть");
        AwaitDialogClosed(dialog, main);
    }
}

TEST_F(SettingsDialogTest, TheTrayItemCannotOpenTheDialogAgainWhileItIsOpen) {
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    HWND dialog = OpenWithButton(program, main);

    ChooseTrayMenuItem(program, main, kTrayMenuSettings);
    HWND box = WaitForMessageBox(program);
    EXPECT_EQ(WindowText(box), "Sekundar");
    EXPECT_EQ(MessageBoxText(box), "Cannot make a visible window modal.");
    Press(box, IDOK);
    Await([dialog] { return IsWindowEnabled(dialog) != FALSE; }, kActionTimeout,
          "the dialog to be usable again");
    EXPECT_TRUE(IsWindowVisible(dialog));
    // Still blocked by the dialog, which the box must not have freed it from.
    EXPECT_FALSE(IsWindowEnabled(main));

    ClickButton(dialog, "Закрыть");
    AwaitDialogClosed(dialog, main);
}

TEST_F(SettingsDialogTest, OkStoresTheCardAndThenThePerSecondTimeAndTheMainWindowFollows) {
    const int inet = DaySeconds(1, 2, 5);
    WriteValue(kProgramKey, L"InetTime", RegValue::Time(DayFraction(inet)));
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    HWND dialog = OpenWithButton(program, main);
    ChooseMode(dialog, true);
    ExpectLayout(dialog, true);
    const int total = DaySeconds(2, 30, 0);
    const int used = DaySeconds(0, 45, 15);
    TypeTime(CardTotalField(dialog), total);
    TypeTime(CardUsedField(dialog), used);
    EXPECT_EQ(ShownDaySeconds(WarningField(dialog)), DaySeconds(0, 10, 0));
    const int warnAt = DaySeconds(0, 20, 0);
    TypeTime(WarningField(dialog), warnAt);
    ClickButton(dialog, "OK");
    AwaitDialogClosed(dialog, main);

    EXPECT_EQ(ReadValue(kProgramKey, L"Card"), RegValue::Dword(1));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardAllTime"), RegValue::Time(DayFraction(total)));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardNowTime"), RegValue::Time(DayFraction(used)));
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(DayFraction(inet)));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardWarn"), RegValue::Dword(1));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardWarnTime"), RegValue::Time(DayFraction(warnAt)));
    ExpectCardLayout(main, total, used);
    EXPECT_FALSE(IsWindowVisible(Control(main, PerSecondText(inet))));

    // The next showing opens in the stored mode, with the stored card.
    dialog = OpenWithButton(program, main);
    ExpectLayout(dialog, true);
    EXPECT_EQ(ShownDaySeconds(CardTotalField(dialog)), total);
    EXPECT_EQ(ShownDaySeconds(CardUsedField(dialog)), used);
    EXPECT_EQ(ShownDaySeconds(WarningField(dialog)), warnAt);
    ChooseMode(dialog, false);
    ExpectLayout(dialog, false);
    EXPECT_EQ(ShownDaySeconds(PerSecondField(dialog)), inet);
    const int newInet = DaySeconds(23, 59, 58);
    TypeTime(PerSecondField(dialog), newInet);
    ClickButton(dialog, "OK");
    AwaitDialogClosed(dialog, main);

    EXPECT_EQ(ReadValue(kProgramKey, L"Card"), RegValue::Dword(0));
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(DayFraction(newInet)));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardAllTime"), RegValue::Time(DayFraction(total)));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardNowTime"), RegValue::Time(DayFraction(used)));
    EXPECT_EQ(OuterSize(main).cy, 145);
    EXPECT_TRUE(IsWindowVisible(Control(main, PerSecondText(newInet))));
    EXPECT_FALSE(IsWindowVisible(Control(main, "Всего на карточке")));
}

// The whole days stand beside the time of day: "OK" on fields left as shown keeps the counter
// bit for bit, and days typed in are stored with the time of day.
TEST_F(SettingsDialogTest, OkKeepsTheWholeDaysAndStoresTheDaysTyped) {
    const double inet = 75.68;
    WriteProgramKey(false, inet, 400 + DayFraction(DaySeconds(3, 0, 0)), 0.5);
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();

    HWND dialog = OpenWithButton(program, main);
    EXPECT_EQ(WindowText(FieldBeside(dialog, kDaysPassed)), "75");
    EXPECT_EQ(ShownDaySeconds(PerSecondField(dialog)), DaySeconds(16, 19, 12));
    ClickButton(dialog, "OK");
    AwaitDialogClosed(dialog, main);
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(inet));

    dialog = OpenWithButton(program, main);
    ChooseMode(dialog, true);
    EXPECT_EQ(WindowText(FieldBeside(dialog, kDaysTotal)), "400");
    EXPECT_EQ(ShownDaySeconds(CardTotalField(dialog)), DaySeconds(3, 0, 0));
    Type(FieldBeside(dialog, kDaysTotal), L"12");
    ClickButton(dialog, "OK");
    AwaitDialogClosed(dialog, main);
    EXPECT_EQ(ReadValue(kProgramKey, L"CardAllTime"),
              RegValue::Time(12 + DayFraction(DaySeconds(3, 0, 0))));
    EXPECT_EQ(ReadValue(kProgramKey, L"CardNowTime"), RegValue::Time(0.5));
    EXPECT_EQ(ReadValue(kProgramKey, L"InetTime"), RegValue::Time(inet));
}

TEST_F(SettingsDialogTest, LeavingWithoutOkStoresNothing) {
    const int inet = DaySeconds(1, 2, 5);
    const int total = DaySeconds(5, 0, 0);
    const int used = DaySeconds(0, 0, 59);
    WriteProgramKey(false, DayFraction(inet), DayFraction(total), DayFraction(used));
    SekundarProcess& program = Start();
    HWND main = program.WaitForMainWindow();
    const auto stored = ReadAllValues(kProgramKey);

    struct Way {
        const char* name;
        std::function<void(HWND dialog)> leave;
    };
    const Way ways[] = {
        {"\"Закрыть\"", [&](HWND dialog) { ClickButton(dialog, "Закрыть"); }},
        {"the title bar's close button",
         [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        // Bit 29: Alt is held.
        {"Alt+F4", [](HWND dialog) { PostMessageW(dialog, WM_SYSKEYDOWN, VK_F4, 1 | 1 << 29); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND dialog = OpenWithButton(program, main);
        ChooseMode(dialog, true);
        TypeTime(CardTotalField(dialog), DaySeconds(3, 0, 0));
        TypeTime(CardUsedField(dialog), DaySeconds(0, 10, 0));
        way.leave(dialog);
        AwaitDialogClosed(dialog, main);

        EXPECT_EQ(ReadAllValues(kProgramKey), stored);
        EXPECT_EQ(OuterSize(main).cy, 145);
        EXPECT_TRUE(IsWindowVisible(Control(main, PerSecondText(inet))));

        // The next showing selects the stored mode and loads the counters again.
        dialog = OpenWithButton(program, main);
        ExpectLayout(dialog, false);
        EXPECT_EQ(ShownDaySeconds(CardTotalField(dialog)), total);
        EXPECT_EQ(ShownDaySeconds(CardUsedField(dialog)), used);
        ClickButton(dialog, "Закрыть");
        AwaitDialogClosed(dialog, main);
    }
}

}  // namespace
}  // namespace e2e
