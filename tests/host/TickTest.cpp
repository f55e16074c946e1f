// The tick: the probe, counting and storing in both modes, the used-up card, failing stores.
#include "AppFixture.h"
#include "core/TimeText.h"

namespace {

using TickTest = AppTest;

struct ProbeCase {
    bool result;
    ConnectionState state;
    bool online;
};

TEST_F(TickTest, OnlyAModemOrProxyConnectionCounts) {
    const ProbeCase cases[] = {
        {true, {false, false, false}, false}, {true, {false, true, false}, false},
        {true, {true, false, false}, true},   {true, {false, false, true}, true},
        {true, {false, true, true}, true},    {true, {true, true, true}, true},
        {false, {true, false, false}, false},
    };
    StartWith(false, 0, 0, 0);
    for (const auto& c : cases) {
        platform.probeResult = c.result;
        platform.connection = c.state;
        EXPECT_EQ(formMain->IsConnected(), c.online)
            << c.state.modem << c.state.lan << c.state.proxy << " " << c.result;
    }
}

TEST_F(TickTest, PerSecondOnlineAddsAStepStoresAndShows) {
    StartWith(false, Hms(9, 59, 58), 0.5, 0.25);
    platform.SetOnline(true);
    Tick(2);
    const double expected = Hms(9, 59, 58) + OneSecond + OneSecond;
    EXPECT_EQ(formMain->Meter.FInetTime, expected);
    EXPECT_EQ(StoredDouble("InetTime"), expected);
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 10:00:00");
    EXPECT_EQ(platform.CurrentTip(), "Время работы в Интернете: 10:00:00");
    // The other mode's values stay.
    EXPECT_EQ(StoredDouble("CardNowTime"), 0.25);

    platform.SetOnline(false);
    const int writes = registry.writeCount;
    Tick(3);
    EXPECT_EQ(formMain->Meter.FInetTime, expected);
    EXPECT_EQ(registry.writeCount, writes);
}

TEST_F(TickTest, CardOnlineCountsTheUsedTimeUntilTheTotal) {
    StartWith(true, 0, Hms(0, 0, 2), 0);
    platform.SetOnline(true);
    Tick(2);
    EXPECT_EQ(formMain->Meter.FCardNowTime, SumOfSeconds(2));
    EXPECT_EQ(StoredDouble("CardNowTime"), SumOfSeconds(2));
    EXPECT_EQ(formMain->Label6.Caption(), "0:00:02");
    EXPECT_EQ(formMain->Label7.Caption(), "0:00:00");
    EXPECT_EQ(platform.CurrentTip(),
              "Всего:        0:00:02\n\rПрошло:    0:00:02\n\rОсталось: 0:00:00");
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(StoredDouble("InetTime"), 0.0);
}

TEST_F(TickTest, AUsedUpCardBlinksOnlineAndOfflineAndStoresOnlyOnline) {
    StartWith(true, 0, Hms(1, 0, 0), Hms(1, 0, 0));  // equal counts as used up
    platform.SetOnline(true);
    const int writes = registry.writeCount;
    Tick();
    EXPECT_TRUE(formMain->Label9.Visible());
    Tick();
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Meter.FCardNowTime, Hms(1, 0, 0));
    // The unchanged value, stored on every tick, and once that the card's warning was given.
    EXPECT_EQ(registry.writeCount, writes + 3);

    platform.SetOnline(false);
    Tick();
    EXPECT_TRUE(formMain->Label9.Visible());
    Tick();
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(registry.writeCount, writes + 3);
}

TEST_F(TickTest, AnEmptyCardIsUsedUpFromTheFirstTick) {
    StartWith(true, 0, 0, 0);
    Tick();
    EXPECT_TRUE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Label6.Caption(), "0:00:00");
}

TEST_F(TickTest, AUsedTimeAHairBelowTheTotalGetsOneMoreSecond) {
    const double total = Hms(0, 0, 10) + 0.3 / 86'400;
    StartWith(true, 0, total, Hms(0, 0, 10));
    platform.SetOnline(true);
    Tick();
    EXPECT_GT(formMain->Meter.FCardNowTime, total);
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Label7.Caption(), "-0:00:00");  // 0.7 s over: below a whole second
    Tick();
    EXPECT_TRUE(formMain->Label9.Visible());
}

TEST_F(TickTest, TheRemainingTimeOfAnOverusedCardIsNegative) {
    StartWith(true, 0, Hms(1, 0, 0), Hms(3, 30, 0));
    EXPECT_EQ(formMain->Label7.Caption(), "-2:30:00");
}

TEST_F(TickTest, PerSecondModeStoresBeforeItShowsAndCardModeShowsBeforeItStores) {
    StartWith(false, 0, 0, 0);
    platform.SetOnline(true);
    registry.machineReadOnly = true;
    Tick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to create key Software\\Sekundar."});
    EXPECT_EQ(formMain->Meter.FInetTime, OneSecond);  // counted in memory
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:00");  // not shown

    SetUp();
    StartWith(true, 0, 1, 0);
    platform.SetOnline(true);
    registry.machineReadOnly = true;
    Tick();
    EXPECT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(formMain->Label6.Caption(), "0:00:01");  // shown before the failing store
}

TEST_F(TickTest, AFailingStoreIsReportedOncePerStreak) {
    StartWith(false, 0, 0, 0);
    platform.SetOnline(true);
    registry.machineReadOnly = true;
    Tick(5);
    EXPECT_EQ(ErrorBoxes().size(), 1u);
    registry.machineReadOnly = false;
    Tick();
    EXPECT_EQ(StoredDouble("InetTime"), SumOfSeconds(6));  // nothing counted was lost
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:06");
    registry.machineReadOnly = true;
    Tick(3);
    EXPECT_EQ(ErrorBoxes().size(), 2u);
}

TEST_F(TickTest, AnErrorBoxNeverGetsATwinWhileItIsOpen) {
    StartWith(false, 0, 0, 0);
    platform.SetOnline(true);
    registry.machineReadOnly = true;
    // While the first box is open the timer goes on; the streak is already reported.
    platform.messageBoxAnswers.push_back([&](const MessageBoxCall&) {
        Tick(3);
        return TMsgBoxAnswer::Ok;
    });
    Tick();
    EXPECT_EQ(ErrorBoxes().size(), 1u);
}

TEST_F(TickTest, ACounterThatFailedToLoadIsNeitherCountedNorOverwritten) {
    StoreProgramKey(false, 0, 0, 0);
    registry.SetRaw(kProgramKey, "InetTime", reg::ValueType::Binary, {1, 2, 3, 4});
    StartProgram({"/hide"});
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Invalid data type for 'InetTime'"});
    platform.SetOnline(true);
    Tick(3);
    EXPECT_EQ(registry.Raw(kProgramKey, "InetTime")->data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(ErrorBoxes().size(), 1u);

    // A reset writes the counter and reloads it; from then on it counts.
    platform.AnswerNext(TMsgBoxAnswer::Yes);
    formMain->Button1Click(nullptr);
    Tick(2);
    EXPECT_EQ(StoredDouble("InetTime"), SumOfSeconds(2));
}

TEST_F(TickTest, ACardCounterThatFailedToLoadNeitherCountsNorBlinks) {
    StoreProgramKey(true, 0, 0.5, 0);
    registry.SetRaw(kProgramKey, "CardNowTime", reg::ValueType::Binary,
                    std::vector<std::uint8_t>(12, 7));
    StartProgram({"/hide"});
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Failed to get data for 'CardNowTime'"});
    platform.SetOnline(true);
    Tick(2);
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(registry.Raw(kProgramKey, "CardNowTime")->data.size(), 12u);
}

TEST_F(TickTest, AKeyDeletedMeanwhileIsRecreatedWithTheValueWritten) {
    StartWith(false, Hms(0, 1, 0), 0, 0);
    registry.DeleteKey(kProgramKey);
    platform.SetOnline(true);
    Tick();
    EXPECT_EQ(registry.ValueNames(kProgramKey), std::vector<std::string>{"InetTime"});
    EXPECT_EQ(StoredDouble("InetTime"), Hms(0, 1, 0) + OneSecond);

    // The next start is no first run; the missing values come back with their defaults.
    formMain->N3Click(nullptr);
    Application.Shutdown();
    platform.instanceClaimed = false;
    StartProgram();
    EXPECT_FALSE(RunValuePresent());
    EXPECT_EQ(registry.ValueNames(kProgramKey),
              (std::vector<std::string>{"InetTime", "Card", "CardAllTime", "CardNowTime"}));
    EXPECT_EQ(formMain->Meter.FInetTime, Hms(0, 1, 0) + OneSecond);
}

TEST_F(TickTest, TheTimerKeepsCountingWhileTheMainWindowIsHidden) {
    StartWith(false, 0, 0, 0);
    ASSERT_FALSE(formMain->Visible());
    platform.SetOnline(true);
    Tick(4);
    EXPECT_EQ(StoredDouble("InetTime"), SumOfSeconds(4));
}

}  // namespace
