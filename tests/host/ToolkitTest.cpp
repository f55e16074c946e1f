// Toolkit semantics the program relies on: check boxes, radio buttons, the error report.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Controls.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application.Shutdown();
        Headless().Reset();
    }
    TForm form{"TTest", "Test", 0, 0, 100, 100, true, TPosition::poDesigned};
};

TEST_F(ToolkitTest, ACheckBoxRunsItsHandlerOnlyWhenItsStateChanges) {
    TCheckBox box(&form, 0, 0, 10, 10, "box");
    int clicks = 0;
    box.OnClick = [&](TObject*) { ++clicks; };
    box.SetChecked(false);
    EXPECT_EQ(clicks, 0);
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box.UserClick();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ToolkitTest, CheckingARadioButtonUnchecksItsSiblingsAndRunsOnlyItsOwnHandler) {
    TGroupBox group(&form, 0, 0, 50, 50, "group");
    TRadioButton first(&group, 0, 0, 10, 10, "1");
    TRadioButton second(&group, 0, 0, 10, 10, "2");
    first.SetChecked(true);
    std::vector<std::string> clicks;
    first.OnClick = [&](TObject*) { clicks.push_back("first"); };
    second.OnClick = [&](TObject*) { clicks.push_back("second"); };
    second.SetChecked(true);
    EXPECT_FALSE(first.Checked());
    second.SetChecked(true);
    second.UserClick();
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});
}

TEST_F(ToolkitTest, TheErrorReportAddsAFullStopAfterLettersOnly) {
    EXPECT_EQ(ErrorReportText("Failed to get data for 'Card'"), "Failed to get data for 'Card'");
    EXPECT_EQ(ErrorReportText("Done."), "Done.");
    EXPECT_EQ(ErrorReportText("What?"), "What?.");  // '?' sorts after '.'
    EXPECT_EQ(ErrorReportText("a-"), "a-");         // '-' sorts before '.'
    EXPECT_EQ(ErrorReportText(""), "");
}

TEST_F(ToolkitTest, TheDispatcherReportsAnErrorWithTheTitleAndGoesOn) {
    bool ranAfter = false;
    Application.Dispatch([] { throw ERegistryException("Failed to create key X"); });
    Application.Dispatch([] { throw std::logic_error("odd"); });
    Application.Dispatch([&] { ranAfter = true; });
    ASSERT_EQ(Headless().messageBoxes.size(), 2u);
    EXPECT_EQ(Headless().messageBoxes[0].text, "Failed to create key X.");
    EXPECT_EQ(Headless().messageBoxes[0].caption, "Sekundar");
    EXPECT_EQ(Headless().messageBoxes[0].kind, TMsgBoxKind::Error);
    EXPECT_TRUE(ranAfter);
}

TEST_F(ToolkitTest, AHandlerRunByTheProgramPassesItsErrorToTheCaller) {
    TCheckBox box(&form, 0, 0, 10, 10, "box");
    box.OnClick = [](TObject*) { throw Exception("inner"); };
    EXPECT_THROW(box.SetChecked(true), Exception);
    EXPECT_TRUE(Headless().messageBoxes.empty());
}

TEST_F(ToolkitTest, AFormShownModallyOrAgainFollowsThePlatformRules) {
    form.ShowModal();
    EXPECT_TRUE(form.Visible());
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
}

struct SplitCase {
    const char* line;
    std::vector<std::string> arguments;
};

TEST(CommandLine, SplitsAtBlanksAndControlCharactersAndDropsQuotes) {
    const SplitCase cases[] = {
        {"prog.exe", {"prog.exe"}},
        {"\"C:\\Program Files\\S.exe\" /hide", {"C:\\Program Files\\S.exe", "/hide"}},
        {"s.exe \"/hide\"", {"s.exe", "/hide"}},
        {"s.exe\t/hide\t x", {"s.exe", "/hide", "x"}},
        {"s.exe /hi\"de\"", {"s.exe", "/hide"}},
        {"s.exe \"\" /hide", {"s.exe", "", "/hide"}},
        {"  s.exe   ", {"s.exe"}},
        {"s.exe \"open", {"s.exe", "open"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

}  // namespace
