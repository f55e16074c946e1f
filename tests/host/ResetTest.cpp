// The reset: the question box, both modes, answers given while the timer goes on, failures.
#include "AppFixture.h"
#include "core/TimeText.h"

namespace {

using ResetTest = AppTest;

TEST_F(ResetTest, AsksFirstAndDoesNothingUnlessTheAnswerIsYes) {
    StartWith(false, Hms(2, 0, 0), 0, 0);
    formMain->Button1Click(nullptr);  // answered No
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text,
              "Вы действительно хотите обнулить счетчик времени в Интернете ?");
    EXPECT_EQ(platform.messageBoxes[0].caption, "Вопрос");
    EXPECT_EQ(platform.messageBoxes[0].kind, TMsgBoxKind::Question);
    EXPECT_EQ(StoredDouble("InetTime"), Hms(2, 0, 0));
    EXPECT_EQ(formMain->Meter.FInetTime, Hms(2, 0, 0));
}

TEST_F(ResetTest, PerSecondYesZeroesTheCounterAndLeavesTheCard) {
    StartWith(false, Hms(2, 0, 0), 0.5, 0.25);
    platform.AnswerNext(TMsgBoxAnswer::Yes);
    formMain->Button1Click(nullptr);
    EXPECT_EQ(registry.Raw(kProgramKey, "InetTime")->data, std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(formMain->Meter.FInetTime, 0.0);
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:00");
    EXPECT_EQ(StoredDouble("CardNowTime"), 0.25);
    EXPECT_EQ(StoredDouble("CardAllTime"), 0.5);
}

TEST_F(ResetTest, CardYesZeroesTheUsedTimeKeepsTheTotalAndHidesTheNotice) {
    StartWith(true, Hms(1, 0, 0), Hms(5, 0, 0), Hms(5, 0, 0));
    formMain->Timer1Timer(nullptr);
    ASSERT_TRUE(formMain->Label9.Visible());
    platform.AnswerNext(TMsgBoxAnswer::Yes);
    formMain->Button1Click(nullptr);
    EXPECT_EQ(registry.Raw(kProgramKey, "CardNowTime")->data, std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(StoredDouble("CardAllTime"), Hms(5, 0, 0));
    EXPECT_EQ(StoredDouble("InetTime"), Hms(1, 0, 0));
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Label6.Caption(), "0:00:00");
    EXPECT_EQ(formMain->Label7.Caption(), "5:00:00");
}

TEST_F(ResetTest, AnEmptyCardIsUsedUpAgainAtTheNextTick) {
    StartWith(true, 0, 0, 0);
    formMain->Timer1Timer(nullptr);
    platform.AnswerNext(TMsgBoxAnswer::Yes);
    formMain->Button1Click(nullptr);
    EXPECT_FALSE(formMain->Label9.Visible());
    formMain->Timer1Timer(nullptr);
    EXPECT_TRUE(formMain->Label9.Visible());
}

TEST_F(ResetTest, TicksWhileTheQuestionIsOpenAreCountedAndAYesStillZeroes) {
    StartWith(false, 0, 0, 0);
    platform.SetOnline(true);
    platform.messageBoxAnswers.push_back([&](const MessageBoxCall&) {
        Tick(3);
        EXPECT_EQ(StoredDouble("InetTime"), SumOfSeconds(3));
        return TMsgBoxAnswer::Yes;
    });
    formMain->N2.Click();
    EXPECT_EQ(StoredDouble("InetTime"), 0.0);
    EXPECT_EQ(formMain->Meter.FInetTime, 0.0);
}

TEST_F(ResetTest, AFailingStoreChangesNeitherTheCounterNorTheDisplay) {
    StartWith(false, Hms(0, 0, 7), 0, 0);
    registry.machineReadOnly = true;
    platform.AnswerNext(TMsgBoxAnswer::Yes);
    formMain->Button1.UserClick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to create key Software\\Sekundar."});
    EXPECT_EQ(formMain->Meter.FInetTime, Hms(0, 0, 7));
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:07");
}

}  // namespace
