// Start-up: first run, the loads of the creation handler, "/hide", the hand-off and the end.
#include <chrono>
#include <optional>

#include "AppFixture.h"
#include "platform/Utf.h"

namespace {

const std::string kExe = "C:\\Program Files\\Sekundar\\Sekundar.exe";

std::vector<std::uint8_t> RegSz(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : Utf8ToUtf16(text)) {
        bytes.push_back(std::uint8_t(unit));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::vector<std::string> RunKeyLog(const MemoryRegistry& registry) {
    std::vector<std::string> entries;
    for (const auto& entry : registry.log) {
        if (entry.find("CurrentVersion\\Run") != std::string::npos)
            entries.push_back(entry);
    }
    return entries;
}

using StartupTest = AppTest;

TEST_F(StartupTest, AFreshMachineGetsTheKeyItsDefaultsAndAutostart) {
    EXPECT_EQ(StartProgram(), 0);

    EXPECT_EQ(registry.ValueNames(kProgramKey),
              (std::vector<std::string>{"Card", "InetTime", "CardAllTime", "CardNowTime"}));
    EXPECT_EQ(registry.Raw(kProgramKey, "Card"), (RegValue{reg::ValueType::Dword, {0, 0, 0, 0}}));
    for (const char* name : {"InetTime", "CardAllTime", "CardNowTime"})
        EXPECT_EQ(registry.Raw(kProgramKey, name),
                  (RegValue{reg::ValueType::Binary, std::vector<std::uint8_t>(8, 0)}));
    EXPECT_EQ(registry.Raw(kRunKey, "Sekundar"),
              (RegValue{reg::ValueType::String, RegSz("\"" + kExe + "\" /hide")}));
    // First-run write without a flush, then the box's handler and the final refresh, flushed.
    EXPECT_EQ(RunKeyLog(registry),
              (std::vector<std::string>{"set " + kRunKey + "\\Sekundar",
                                        "set " + kRunKey + "\\Sekundar", "flush " + kRunKey,
                                        "set " + kRunKey + "\\Sekundar", "flush " + kRunKey}));

    EXPECT_TRUE(formMain->CheckBox1.Checked());
    EXPECT_TRUE(formMain->Visible());
    EXPECT_EQ(formMain->Height(), 145);
    EXPECT_TRUE(formMain->Label1.Visible());
    EXPECT_FALSE(formMain->Panel1.Visible());
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:00");
    EXPECT_EQ(formMain->Label5.Caption(), "0:00:00");
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_EQ(registry.openKeyCount(), 0);
}

TEST_F(StartupTest, TheWindowsAreCreatedInOrderAndTheMainOneIsCentred) {
    StartProgram();
    ASSERT_EQ(Application.Forms().size(), 5u);
    EXPECT_EQ(Application.MainForm(), formMain);
    EXPECT_EQ(Application.Forms()[1].get(), frmAbout);
    EXPECT_EQ(Application.Forms()[2].get(), frmSetings);
    EXPECT_EQ(Application.Forms()[3].get(), frmStats);
    EXPECT_EQ(Application.Forms()[4].get(), frmTariff);
    EXPECT_FALSE(frmAbout->Visible());
    EXPECT_FALSE(frmSetings->Visible());
    EXPECT_FALSE(frmStats->Visible());
    EXPECT_FALSE(frmTariff->Visible());
    EXPECT_EQ(formMain->Caption(), "Sekundar - счетчик времени в интернете");
    EXPECT_EQ(formMain->ClassName(), "TformMain");
    EXPECT_EQ(formMain->Left(), (platform.desktop.x - formMain->Width()) / 2);
    EXPECT_EQ(formMain->Top(), (platform.desktop.y - 145) / 2);
    EXPECT_EQ(formMain->ActiveControl, &formMain->Button1);
    EXPECT_TRUE(platform.taskbarButton);
    // Shown through the form: the show handler brought it to the front.
    EXPECT_EQ(platform.bringToFrontCalls, std::vector<WindowHandle>{formMain->Handle()});
}

TEST_F(StartupTest, AnEmptyKeyGetsItsDefaultsButNoAutostart) {
    registry.AddKey(kProgramKey);
    StartProgram();
    EXPECT_FALSE(RunValuePresent());
    EXPECT_TRUE(RunKeyLog(registry).empty());
    EXPECT_FALSE(formMain->CheckBox1.Checked());
    EXPECT_EQ(registry.ValueNames(kProgramKey),
              (std::vector<std::string>{"Card", "InetTime", "CardAllTime", "CardNowTime"}));
}

TEST_F(StartupTest, AUsualStartRewritesTheEntryTwiceWithTheCurrentPath) {
    StoreProgramKey(false, 0.25, 0, 0);
    registry.SetRaw(kRunKey, "Sekundar", reg::ValueType::String,
                    RegSz("\"D:\\old\\Sekundar.exe\""));
    StartProgram();
    EXPECT_EQ(registry.Raw(kRunKey, "Sekundar")->data, RegSz("\"" + kExe + "\" /hide"));
    EXPECT_EQ(RunKeyLog(registry),
              (std::vector<std::string>{"set " + kRunKey + "\\Sekundar", "flush " + kRunKey,
                                        "set " + kRunKey + "\\Sekundar", "flush " + kRunKey}));
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 6:00:00");
}

TEST_F(StartupTest, CardModeStartsInTheCardLayoutWithThePerSecondTooltip) {
    StoreProgramKey(true, 1.0 / 24, 0.5, 0.25);
    registry.SetRaw(kProgramKey, "Card", reg::ValueType::Dword,
                    DwordBytes(2));  // any non-zero is card mode
    StartProgram();
    EXPECT_TRUE(formMain->Meter.FCardMode);
    EXPECT_EQ(formMain->Height(), 202);
    EXPECT_TRUE(formMain->Panel1.Visible());
    EXPECT_FALSE(formMain->Label1.Visible());
    EXPECT_EQ(formMain->Label5.Caption(), "12:00:00");
    EXPECT_EQ(formMain->Label6.Caption(), "6:00:00");
    EXPECT_EQ(formMain->Label7.Caption(), "6:00:00");
    EXPECT_EQ(platform.CurrentTip(), "Время работы в Интернете: 1:00:00");
    std::vector<std::string> tips;
    for (const auto& call : platform.trayCalls)
        tips.push_back(call.tip);
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0], "Время в Интернете ");
    EXPECT_TRUE(tips[1].starts_with("Всего:")) << tips[1];
}

TEST_F(StartupTest, AModeOfTheWrongTypeIsReportedAndTheRestOfTheLoadSkipped) {
    registry.AddKey(kProgramKey);
    registry.SetRaw(kProgramKey, "Card", reg::ValueType::String, RegSz("1"));
    StartProgram();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Invalid data type for 'Card'"});
    EXPECT_EQ(platform.messageBoxes[0].caption, "Sekundar");
    EXPECT_EQ(registry.ValueNames(kProgramKey), std::vector<std::string>{"Card"});
    EXPECT_EQ(registry.Raw(kProgramKey, "Card")->type, reg::ValueType::String);
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете:");  // never shown
    // Window, icon and timer are up all the same.
    EXPECT_TRUE(formMain->Visible());
    EXPECT_EQ(platform.trayCalls.at(0).op, TrayCall::Op::Add);
    platform.SetOnline(true);
    Tick(3);
    EXPECT_EQ(platform.probeCalls, 3);
    EXPECT_EQ(registry.ValueNames(kProgramKey), std::vector<std::string>{"Card"});
}

struct HideCase {
    std::vector<std::string> arguments;
    bool hidden;
};

TEST_F(StartupTest, OnlyAFirstArgumentOfExactlyHideStartsHidden) {
    const HideCase cases[] = {
        {{"/hide"}, true},       {{}, false},
        {{"/HIDE"}, false},      {{"/hidex"}, false},
        {{"x", "/hide"}, false}, {{"/hide", "x"}, true},
    };
    for (const auto& c : cases) {
        SetUp();
        StartProgram(c.arguments);
        EXPECT_EQ(formMain->Visible(), !c.hidden) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(platform.taskbarButton, !c.hidden);
        // Fully working all the same.
        EXPECT_EQ(platform.trayCalls.size(), 3u);
        EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:00");
    }
}

TEST_F(StartupTest, ASecondCopyShowsTheFirstAndEndsWithoutTouchingAnything) {
    StartProgram({"/hide"});
    const WindowHandle first = formMain->Handle();
    const int writes = registry.writeCount;
    const auto iconCalls = platform.trayCalls.size();
    ASSERT_FALSE(platform.taskbarButton);

    EXPECT_EQ(StartProgram({"/hide"}), 0);

    EXPECT_EQ(Application.Forms().size(), 5u);
    EXPECT_EQ(registry.writeCount, writes);
    EXPECT_EQ(platform.trayCalls.size(), iconCalls);
    EXPECT_EQ(platform.activations.back(), std::make_pair(kMainWindowClass, kMainWindowTitle));
    EXPECT_EQ(platform.bringToFrontCalls.back(), first);
    EXPECT_TRUE(platform.WindowShown(first));
    // Shown from outside, and the form knows it: it has its taskbar button.
    EXPECT_TRUE(formMain->Visible());
    EXPECT_TRUE(platform.taskbarButton);
}

// A copy that holds the instance while this one starts, and what it does with the hand-off.
struct HeldInstanceCase {
    const char* name;
    bool windowThere;  // its main window is still there to take the hand-off
    std::optional<std::chrono::milliseconds> letsGoAfter;
    bool runsAsFirst;
};

TEST_F(StartupTest, ACopyThatMeetsAnEndingOneRunsAsTheFirstAndOtherwiseEnds) {
    using std::chrono::milliseconds;
    const HeldInstanceCase cases[] = {
        {"a running copy takes the hand-off", true, std::nullopt, false},
        {"it took the hand-off as it began to end", true, milliseconds(0), true},
        {"its window is gone and it ends a second later", false, milliseconds(1000), true},
        {"its window is gone and it hangs on", false, milliseconds(600'000), false},
        {"it has no window yet and keeps running", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The other process's main window.
        TForm other(kMainWindowClass, kMainWindowTitle, 0, 0, 100, 100, true,
                    TPosition::poDesigned);
        if (c.windowThere)
            other.Handle();
        platform.instanceClaimed = true;
        platform.instanceLetGoAfter = c.letsGoAfter;

        EXPECT_EQ(StartProgram({"/hide"}), 0);

        EXPECT_EQ(platform.activations.size(), 1u);
        if (c.windowThere) {
            EXPECT_TRUE(platform.WindowShown(other.Handle()));
        }
        ASSERT_EQ(platform.instanceWaits.size(), 1u);
        // A taken hand-off is checked, not waited on; the wait for a copy that ends is bounded.
        if (c.windowThere) {
            EXPECT_EQ(platform.instanceWaits[0], milliseconds(0));
        } else {
            EXPECT_GE(platform.instanceWaits[0], milliseconds(1000));
        }
        EXPECT_EQ(Application.Forms().size(), c.runsAsFirst ? 5u : 0u);
        if (c.runsAsFirst) {
            EXPECT_FALSE(formMain->Visible());  // its own "/hide" holds
            EXPECT_EQ(platform.trayCalls.at(0).op, TrayCall::Op::Add);
            EXPECT_TRUE(registry.Raw(kProgramKey, "InetTime").has_value());
        } else {
            EXPECT_EQ(registry.writeCount, 0);
        }
    }
}

TEST_F(StartupTest, AnEndingCopyLetsGoOfTheInstanceBeforeItsWindowsGo) {
    StartProgram({"/hide"});
    ASSERT_TRUE(platform.instanceClaimed);
    formMain->N3Click(nullptr);
    EXPECT_FALSE(platform.instanceClaimed);
    EXPECT_TRUE(platform.quitPosted);
    ASSERT_EQ(Application.Forms().size(), 5u);
}

TEST_F(StartupTest, AFailedMutexMakesTheCopyDefer) {
    platform.instanceCheckFails = true;
    EXPECT_EQ(StartProgram(), 0);
    EXPECT_TRUE(Application.Forms().empty());
    EXPECT_EQ(platform.activations.back(), std::make_pair(kMainWindowClass, kMainWindowTitle));
}

TEST_F(StartupTest, ExitRemovesTheIconAndEndsWithoutWriting) {
    StartProgram({"/hide"});
    const int writes = registry.writeCount;
    formMain->N3Click(nullptr);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_TRUE(platform.quitPosted);
    EXPECT_EQ(platform.trayCalls.back().op, TrayCall::Op::Remove);
    EXPECT_EQ(platform.trayCalls.back().owner, formMain->Handle());
    EXPECT_EQ(registry.writeCount, writes);
}

TEST_F(StartupTest, TheNextStartContinuesFromTheStoredCounter) {
    StartProgram();
    platform.SetOnline(true);
    Tick(5);
    formMain->N3Click(nullptr);
    Application.Shutdown();
    StartProgram();
    EXPECT_EQ(formMain->Meter.FInetTime, SumOfSeconds(5));
    EXPECT_EQ(formMain->Label1.Caption(), "Время работы в Интернете: 0:00:05");
}

}  // namespace
