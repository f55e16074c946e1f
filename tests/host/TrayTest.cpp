// The tray icon: its record, tooltips, mouse messages, the menu and the shell restarting.
#include "AppFixture.h"
#include "core/TimeText.h"

namespace {

using TrayTest = AppTest;

std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

TEST_F(TrayTest, TheIconIsAddedFirstForTheMainWindow) {
    StartProgram({"/hide"});
    ASSERT_FALSE(platform.trayCalls.empty());
    const auto& add = platform.trayCalls.front();
    EXPECT_EQ(add.op, TrayCall::Op::Add);
    EXPECT_EQ(add.owner, formMain->Handle());
    EXPECT_EQ(add.tip, "Время в Интернете ");
    for (std::size_t i = 1; i < platform.trayCalls.size(); ++i)
        EXPECT_EQ(platform.trayCalls[i].op, TrayCall::Op::SetTip);
}

TEST_F(TrayTest, ActivationShowsTheWindowAndAMenuRequestOpensTheMenuAtTheCursor) {
    StartProgram({"/hide"});
    platform.bringToFrontCalls.clear();
    formMain->TrayIcon.UserMenuRequest();
    ASSERT_EQ(platform.popups.size(), 1u);
    EXPECT_EQ(platform.popups[0].captions,
              (std::vector<std::string>{"Открыть", "Настойка", "Статистика", "Обнулить",
                                        "О программе", "Выход"}));
    EXPECT_EQ(platform.popups[0].x, platform.cursor.x);
    EXPECT_EQ(platform.popups[0].y, platform.cursor.y);
    EXPECT_EQ(platform.popups[0].owner, formMain);
    EXPECT_EQ(platform.bringToFrontCalls, std::vector<WindowHandle>{formMain->Handle()});
    EXPECT_FALSE(formMain->Visible());

    formMain->TrayIcon.UserActivate();
    EXPECT_TRUE(formMain->Visible());
    EXPECT_EQ(platform.bringToFrontCalls.back(), formMain->Handle());
    platform.bringToFrontCalls.clear();
    formMain->TrayIcon.UserActivate();  // already shown: put on top
    EXPECT_EQ(platform.bringToFrontCalls, std::vector<WindowHandle>{formMain->Handle()});
}

TEST_F(TrayTest, EachMenuItemRunsItsCommand) {
    StartProgram({"/hide"});
    const auto choose = [&](int index) {
        platform.popupChoices.push_back([index](const PopupCall&) { return index; });
        formMain->TrayIcon.UserMenuRequest();
    };
    choose(0);
    EXPECT_TRUE(formMain->Visible());
    choose(1);
    EXPECT_TRUE(frmSetings->Visible());
    frmSetings->Button2.UserClick();
    choose(2);
    EXPECT_TRUE(frmStats->Visible());
    EXPECT_FALSE(frmStats->Modal());
    choose(3);
    EXPECT_EQ(platform.messageBoxes.back().caption, "Вопрос");
    choose(4);
    EXPECT_TRUE(frmAbout->Visible());
    EXPECT_FALSE(frmAbout->Modal());
    choose(5);
    EXPECT_TRUE(Application.Terminated());
}

// A panel that draws the menu itself has it from the icon's first add, opens it without a
// menu request and reports the choice; the program then opens no menu of its own.
TEST_F(TrayTest, APanelThatDrawsTheMenuHasItAheadOfTimeAndItsItemsRunTheirCommands) {
    StartProgram({"/hide"});
    ASSERT_EQ(platform.trayMenu, &formMain->PopupMenu);
    std::vector<std::string> captions;
    for (const TMenuItem* item : platform.trayMenu->Items())
        captions.push_back(item->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"Открыть", "Настойка", "Статистика", "Обнулить",
                                                  "О программе", "Выход"}));

    platform.bringToFrontCalls.clear();
    platform.trayMenu->UserPopup();
    EXPECT_EQ(platform.bringToFrontCalls, std::vector<WindowHandle>{formMain->Handle()});
    EXPECT_FALSE(formMain->Visible());

    const struct {
        int index;
        std::function<bool()> done;
    } cases[] = {
        {-1, [&] { return !formMain->Visible() && platform.messageBoxes.empty(); }},
        {6, [&] { return !formMain->Visible() && platform.messageBoxes.empty(); }},
        {0, [&] { return formMain->Visible(); }},
        {1, [&] { return frmSetings->Visible() && frmSetings->Modal(); }},
        {2, [&] { return frmStats->Visible() && !frmStats->Modal(); }},
        {3, [&] { return platform.messageBoxes.back().caption == "Вопрос"; }},
        {4, [&] { return frmAbout->Visible() && !frmAbout->Modal(); }},
        {5, [&] { return Application.Terminated(); }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.index);
        if (item.index == 2)
            frmSetings->Button2.UserClick();
        platform.trayMenu->UserChoose(item.index);
        EXPECT_TRUE(item.done());
    }
    EXPECT_TRUE(platform.popups.empty());
    EXPECT_EQ(platform.CurrentTip(), std::nullopt);
}

// The panel's choice runs through the dispatcher: the refusal reaches the error report and
// goes no further.
TEST_F(TrayTest, APanelsChoiceThatFailsIsReported) {
    StartProgram({"/hide"});
    formMain->Button4.UserClick();
    ASSERT_TRUE(frmSetings->Modal());
    platform.trayMenu->UserChoose(1);  // "Настойка" again
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Cannot make a visible window modal."});
    EXPECT_TRUE(frmSetings->Visible());
}

TEST_F(TrayTest, AFailingCursorCallIsReportedAndOpensNoMenu) {
    StartProgram({"/hide"});
    platform.cursorFails = true;
    formMain->TrayIcon.UserMenuRequest();
    EXPECT_TRUE(platform.popups.empty());
    EXPECT_EQ(ErrorBoxes().size(), 1u);
}

TEST_F(TrayTest, ExitWhileTheSettingsDialogIsOpenSavesNothing) {
    StoreProgramKey(false, 0.1, 0, 0);
    StartProgram({"/hide"});
    formMain->N5.Click();
    frmSetings->RadioButton2.UserClick();
    const int writes = registry.writeCount;
    platform.popupChoices.push_back([](const PopupCall&) { return 5; });
    formMain->TrayIcon.UserMenuRequest();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(registry.writeCount, writes);
    EXPECT_EQ(platform.CurrentTip(), std::nullopt);
}

// The cut to the notification area's 63 characters is the Win32 icon's own (tested there).
TEST_F(TrayTest, TheFullCardTextIs63CharactersAndALongerTextIsHandedOnWhole) {
    StoreProgramKey(true, 0, 23.0 / 24 + 3599.0 / 86'400, 10.0 / 24);
    StartProgram({"/hide"});
    formMain->ShowCardTime();
    const std::string full = *platform.CurrentTip();
    EXPECT_EQ(full, "Всего:        23:59:59\n\rПрошло:    10:00:00\n\rОсталось: 13:59:59");
    EXPECT_EQ(Characters(full), 63u);

    platform.timeFormat = {true, false, false, ":", "AM", "PM"};
    formMain->ShowCardTime();
    EXPECT_EQ(*platform.CurrentTip(), CardText("11:59:59 PM", "10:00:00 AM", "01:59:59 PM"));
}

TEST_F(TrayTest, TheTimeFormatIsReadAgainAtEveryShow) {
    StoreProgramKey(false, 1.0 / 86'400, 0, 0);
    StartProgram({"/hide"});
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:01");
    platform.timeFormat.leadingZero = true;
    formMain->ShowTime(formMain->Meter.FInetTime);
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 00:00:01");
}

// The card's warnings reach a hidden user as the icon's notifications, titled with the
// program's name; a click on one shows the main window, as "Открыть" does.
TEST_F(TrayTest, TheCardsWarningsAreTheIconsNotificationsAndAClickOpensTheWindow) {
    StartWith(true, 0, Hms(0, 10, 2), 0);
    platform.SetOnline(true);
    Tick(2);
    ASSERT_EQ(platform.notifications.size(), 1u);
    EXPECT_EQ(platform.notifications[0].title, "Sekundar");
    EXPECT_EQ(platform.notifications[0].text, "На карточке осталось 10 минут");
    EXPECT_EQ(platform.notifications[0].owner, formMain->Handle());
    EXPECT_FALSE(formMain->Visible());

    formMain->TrayIcon.UserNotificationClick();
    EXPECT_TRUE(formMain->Visible());
    EXPECT_EQ(platform.bringToFrontCalls.back(), formMain->Handle());

    Tick(601);
    ASSERT_EQ(platform.notifications.size(), 2u);
    EXPECT_EQ(platform.notifications[1].text, "Время на карточке закончилось");
}

}  // namespace
