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

TEST_F(TrayTest, TheIconIsAddedFirstWithItsFixedRecord) {
    StartProgram({"/hide"});
    ASSERT_FALSE(platform.notifyIconCalls.empty());
    const auto& add = platform.notifyIconCalls.front();
    EXPECT_EQ(add.message, NIM_ADD_OP);
    EXPECT_EQ(add.data.window, formMain->Handle());
    EXPECT_EQ(add.data.id, 1u);
    EXPECT_EQ(add.data.flags, 7u);
    EXPECT_EQ(add.data.callbackMessage, 1124u);
    EXPECT_EQ(add.data.icon, HeadlessBackend::kApplicationIcon);
    EXPECT_EQ(add.data.tip, "Время в Интернете ");
    for (const auto& call : platform.notifyIconCalls) {
        EXPECT_EQ(call.data.flags, 7u);
        EXPECT_EQ(call.data.id, 1u);
    }
}

TEST_F(TrayTest, MouseMessagesShowTheWindowOrOpenTheMenuAtTheCursor) {
    StartProgram({"/hide"});
    for (const std::intptr_t ignored : {512, 513, 514, 516, 518, 519}) {
        formMain->UserMessage(1124, 1, ignored);
    }
    EXPECT_FALSE(formMain->Visible());
    EXPECT_TRUE(platform.popups.empty());

    platform.foregroundCalls.clear();
    formMain->UserMessage(1124, 1, 517);
    ASSERT_EQ(platform.popups.size(), 1u);
    EXPECT_EQ(
        platform.popups[0].captions,
        (std::vector<std::string>{"Открыть", "Настойка", "Обнулить", "О программе", "Выход"}));
    EXPECT_EQ(platform.popups[0].x, platform.cursor.x);
    EXPECT_EQ(platform.popups[0].y, platform.cursor.y);
    EXPECT_EQ(platform.foregroundCalls, std::vector<WindowHandle>{formMain->Handle()});
    EXPECT_FALSE(formMain->Visible());

    formMain->UserMessage(1124, 1, 515);
    EXPECT_TRUE(formMain->Visible());
    EXPECT_EQ(platform.foregroundCalls.back(), formMain->Handle());
    formMain->UserMessage(1124, 1, 515);  // already shown: put on top
    EXPECT_EQ(platform.bringToFrontCalls.back(), formMain->Handle());
}

TEST_F(TrayTest, EachMenuItemRunsItsCommand) {
    StartProgram({"/hide"});
    const auto choose = [&](int index) {
        platform.popupChoices.push_back([index](const PopupCall&) { return index; });
        formMain->UserMessage(1124, 1, 517);
    };
    choose(0);
    EXPECT_TRUE(formMain->Visible());
    choose(1);
    EXPECT_TRUE(frmSetings->Visible());
    frmSetings->Button2.UserClick();
    choose(2);
    EXPECT_EQ(platform.messageBoxes.back().caption, "Вопрос");
    choose(3);
    EXPECT_TRUE(frmAbout->Visible());
    EXPECT_FALSE(frmAbout->Modal());
    choose(4);
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(TrayTest, AFailingCursorCallIsReportedAndOpensNoMenu) {
    StartProgram({"/hide"});
    platform.cursorFails = true;
    formMain->UserMessage(1124, 1, 517);
    EXPECT_TRUE(platform.popups.empty());
    EXPECT_EQ(ErrorBoxes().size(), 1u);
}

TEST_F(TrayTest, ExitWhileTheSettingsDialogIsOpenSavesNothing) {
    StoreProgramKey(false, 0.1, 0, 0);
    StartProgram({"/hide"});
    formMain->N5.Click();
    frmSetings->RadioButton2.UserClick();
    const int writes = registry.writeCount;
    platform.popupChoices.push_back([](const PopupCall&) { return 4; });
    formMain->UserMessage(1124, 1, 517);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(registry.writeCount, writes);
    EXPECT_EQ(platform.CurrentTip(), std::nullopt);
}

TEST_F(TrayTest, TheFullCardTextFitsAndLongerTextsAreCutTo63Characters) {
    StoreProgramKey(true, 0, 23.0 / 24 + 3599.0 / 86'400, 10.0 / 24);
    StartProgram({"/hide"});
    formMain->ShowCardTime();
    const std::string full = *platform.CurrentTip();
    EXPECT_EQ(full, "Всего:        23:59:59\n\rПрошло:    10:00:00\n\rОсталось: 13:59:59");
    EXPECT_EQ(Characters(full), 63u);

    platform.timeFormat = {true, false, false, ":", "AM", "PM"};
    formMain->ShowCardTime();
    const std::string cut = *platform.CurrentTip();
    EXPECT_EQ(Characters(cut), 63u);
    EXPECT_EQ(cut, CardText("11:59:59 PM", "10:00:00 AM", "01:59:59 PM").substr(0, cut.size()));
}

TEST_F(TrayTest, TheTimeFormatIsReadAgainAtEveryShow) {
    StoreProgramKey(false, 1.0 / 86'400, 0, 0);
    StartProgram({"/hide"});
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:01");
    platform.timeFormat.leadingZero = true;
    formMain->ShowTime(formMain->FInetTime);
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 00:00:01");
}

TEST_F(TrayTest, ARestartedShellGetsTheIconBackWithTheLastTooltip) {
    StartProgram({"/hide"});
    const std::string tip = *platform.CurrentTip();
    platform.notifyIconCalls.clear();
    formMain->UserMessage(platform.RegisterWindowMessage("TaskbarCreated"), 0, 0);
    ASSERT_EQ(platform.notifyIconCalls.size(), 1u);
    EXPECT_EQ(platform.notifyIconCalls[0].message, NIM_ADD_OP);
    EXPECT_EQ(platform.notifyIconCalls[0].data.tip, tip);
}

TEST_F(TrayTest, AFirstAddThatFailsIsTriedAgainUntilTheShellTakesIt) {
    platform.failNotifyIconCalls = 1;
    StartProgram({"/hide"});
    EXPECT_TRUE(platform.notifyIconCalls.empty());  // no changes of an icon that is not there
    platform.failNotifyIconCalls = 2;
    Tick(3);
    ASSERT_EQ(platform.notifyIconCalls.size(), 1u);
    EXPECT_EQ(platform.notifyIconCalls[0].message, NIM_ADD_OP);
    EXPECT_EQ(platform.notifyIconCalls[0].data.tip, "Время работы в Интернете: 0:00:00");
    Tick(3);
    EXPECT_EQ(platform.notifyIconCalls.size(), 1u);  // added: no more tries
}

}  // namespace
