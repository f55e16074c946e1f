// The main window: layouts, hiding by button and keys, closing, placement, dialogs.
#include "AppFixture.h"

namespace {

using MainWindowTest = AppTest;

struct Layout {
    int height;
    bool label1, panel1, label8;
    int checkBoxTop, buttonTop;
};

void ExpectLayout(const TformMain& form, const Layout& layout) {
    EXPECT_EQ(form.Height(), layout.height);
    EXPECT_EQ(form.Label1.Visible(), layout.label1);
    EXPECT_EQ(form.Panel1.Visible(), layout.panel1);
    EXPECT_EQ(form.Label8.Visible(), layout.label8);
    EXPECT_EQ(form.CheckBox1.Top(), layout.checkBoxTop);
    for (const TButton* button : {&form.Button1, &form.Button2, &form.Button3, &form.Button4})
        EXPECT_EQ(button->Top(), layout.buttonTop);
}

struct Box {
    int left, top, right, bottom;
};

Box BoxOf(const TControl& control) {
    int left = control.Left();
    int top = control.Top();
    for (const TControl* parent = control.Parent();
         parent != nullptr && parent->Parent() != nullptr; parent = parent->Parent()) {
        left += parent->Left();
        top += parent->Top();
    }
    return {left, top, left + control.Width(), top + control.Height()};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(MainWindowTest, TheTwoLayoutsSwitchBackAndForth) {
    StartProgram();
    const int width = formMain->Width();
    const int left = formMain->Left();
    const int top = formMain->Top();
    formMain->InternetType(true);
    ExpectLayout(*formMain, {202, false, true, true, 80, 104});
    EXPECT_EQ(formMain->Panel1.Left(), 8);
    EXPECT_EQ(formMain->Panel1.Top(), 8);
    formMain->Label9.Show();
    formMain->InternetType(true);
    EXPECT_TRUE(formMain->Label9.Visible());  // the card layout leaves the notice to the tick
    formMain->InternetType(false);
    ExpectLayout(*formMain, {145, true, false, false, 48, 80});
    EXPECT_FALSE(formMain->Label9.Visible());
    EXPECT_EQ(formMain->Button5.Top(), 44);
    formMain->InternetType(true);
    EXPECT_EQ(formMain->Button5.Top(), 136);
    formMain->InternetType(false);
    // The top-left corner and the width never change.
    EXPECT_EQ(formMain->Width(), width);
    EXPECT_EQ(formMain->Left(), left);
    EXPECT_EQ(formMain->Top(), top);
}

// The statistics' button is as large as the other buttons, keeps clear of every control of
// either layout and of the place of the card's notice, and stays inside the window, with the
// texts as long as they get.
TEST_F(MainWindowTest, TheStatisticsButtonFitsBetweenTheControlsOfBothLayouts) {
    constexpr int kClearance = 6;
    StoreProgramKey(true, 0, 10.5 / 24, 0.5 / 24);
    StartProgram();
    const TPoint frame = platform.FrameSize(*formMain);
    for (const bool card : {true, false}) {
        SCOPED_TRACE(card);
        formMain->InternetType(card);
        if (card)  // the notice is the card layout's only
            formMain->Label9.Show();
        const Box button = BoxOf(formMain->Button5);
        EXPECT_TRUE(formMain->Button5.Visible());
        EXPECT_EQ(formMain->Button5.Width(), formMain->Button3.Width());
        EXPECT_EQ(formMain->Button5.Height(), formMain->Button3.Height());
        EXPECT_GE(button.left, 0);
        EXPECT_LE(button.right, 392);
        EXPECT_LE(button.bottom + kClearance, formMain->Height() - frame.y);
        const Box around = {button.left - kClearance, button.top - kClearance,
                            button.right + kClearance, button.bottom + kClearance};
        for (const TControl* control : formMain->Controls()) {
            if (control == &formMain->Button5 || !control->Visible())
                continue;
            EXPECT_FALSE(Overlap(around, BoxOf(*control))) << control->Caption();
        }
    }
}

TEST_F(MainWindowTest, EscHidesFromAnyControlButNotWithModifiers) {
    StartProgram();
    formMain->CheckBox1.SetFocus();
    EXPECT_FALSE(formMain->UserKeyDown(TKey::Escape, ssShift));
    EXPECT_FALSE(formMain->UserKeyDown(TKey::Escape, ssCtrl));
    EXPECT_TRUE(formMain->Visible());
    EXPECT_TRUE(formMain->UserKeyDown(TKey::Escape, 0));
    EXPECT_FALSE(formMain->Visible());
    EXPECT_FALSE(platform.WindowShown(formMain->Handle()));
    EXPECT_FALSE(platform.taskbarButton);
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(MainWindowTest, AltF4OnTheResetButtonHidesAndElsewhereEndsTheProgram) {
    for (const TShiftState shift : {TShiftState{ssAlt}, TShiftState{ssAlt | ssCtrl}}) {
        SetUp();
        StartProgram();
        ASSERT_EQ(formMain->ActiveControl, &formMain->Button1);
        EXPECT_TRUE(formMain->UserKeyDown(TKey::F4, shift));
        EXPECT_FALSE(formMain->Visible());
        EXPECT_FALSE(Application.Terminated());
    }
    formMain->Show();
    formMain->UserKeyDown(TKey::Tab, 0);
    EXPECT_EQ(formMain->ActiveControl, &formMain->Button2);
    formMain->UserKeyDown(TKey::F4, ssAlt);
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(platform.trayCalls.back().op, TrayCall::Op::Remove);
}

TEST_F(MainWindowTest, TabFollowsTheTabOrder) {
    StartProgram();
    std::vector<const TControl*> order;
    for (int i = 0; i < 6; ++i) {
        order.push_back(formMain->ActiveControl);
        formMain->UserKeyDown(TKey::Tab, 0);
    }
    EXPECT_EQ(order, (std::vector<const TControl*>{&formMain->Button1, &formMain->Button2,
                                                   &formMain->Button3, &formMain->CheckBox1,
                                                   &formMain->Button4, &formMain->Button5}));
    EXPECT_EQ(formMain->ActiveControl, &formMain->Button1);
}

TEST_F(MainWindowTest, ACloseRequestFromTheSystemEndsTheProgram) {
    StartProgram({"/hide"});
    formMain->UserCloseRequest();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(platform.trayCalls.back().op, TrayCall::Op::Remove);
}

TEST_F(MainWindowTest, AfterAHandOffCloseAndAltF4HideTheWindowAndItsTaskbarButton) {
    StartProgram({"/hide"});
    StartProgram();  // a second copy shows the first from outside
    const WindowHandle window = formMain->Handle();
    ASSERT_TRUE(platform.WindowShown(window));
    EXPECT_TRUE(platform.taskbarButton);
    formMain->Button2.UserClick();
    EXPECT_FALSE(platform.WindowShown(window));
    EXPECT_FALSE(formMain->Visible());
    EXPECT_FALSE(platform.taskbarButton);

    StartProgram();
    EXPECT_TRUE(platform.taskbarButton);
    TKey key = TKey::F4;
    formMain->Button1KeyDown(nullptr, key, ssAlt);
    EXPECT_EQ(key, TKey::None);
    EXPECT_FALSE(platform.WindowShown(window));
    EXPECT_FALSE(platform.taskbarButton);
}

TEST_F(MainWindowTest, AWindowHiddenFromOutsideLosesItsTaskbarButtonAndShowsAgainThroughTheForm) {
    StartProgram();
    ASSERT_TRUE(platform.taskbarButton);
    const WindowHandle window = formMain->Handle();
    formMain->UserVisibilityChanged(false);
    EXPECT_FALSE(formMain->Visible());
    EXPECT_FALSE(platform.taskbarButton);
    formMain->N1.Click();
    EXPECT_TRUE(platform.WindowShown(window));
    EXPECT_TRUE(platform.taskbarButton);
    // The report of the form's own showing changes nothing.
    const auto fronts = platform.bringToFrontCalls.size();
    formMain->UserVisibilityChanged(true);
    EXPECT_TRUE(formMain->Visible());
    EXPECT_EQ(platform.bringToFrontCalls.size(), fronts);
}

TEST_F(MainWindowTest, TheWindowIsCentredAtItsFirstShowingOnlyAndKeepsItsPlace) {
    StartProgram({"/hide"});
    formMain->InternetType(true);
    formMain->TrayIcon.UserActivate();
    EXPECT_EQ(formMain->Top(), (platform.desktop.y - 202) / 2);
    formMain->SetBounds(10, 20, formMain->Width(), formMain->Height());
    formMain->Button2Click(nullptr);
    formMain->TrayIcon.UserActivate();
    EXPECT_EQ(formMain->Left(), 10);
    EXPECT_EQ(formMain->Top(), 20);
}

TEST_F(MainWindowTest, TheAboutDialogIsModalFromTheWindowAndModelessFromTheTray) {
    StartProgram();
    formMain->Button3.UserClick();
    EXPECT_TRUE(frmAbout->Visible());
    EXPECT_TRUE(frmAbout->Modal());
    EXPECT_FALSE(platform.FormEnabled(*formMain));
    frmAbout->Button1.UserClick();
    EXPECT_FALSE(frmAbout->Visible());
    EXPECT_TRUE(platform.FormEnabled(*formMain));

    formMain->N4.Click();
    EXPECT_TRUE(frmAbout->Visible());
    EXPECT_FALSE(frmAbout->Modal());
    EXPECT_TRUE(platform.FormEnabled(*formMain));
    formMain->N4.Click();  // a second request only brings it to the front
    EXPECT_EQ(platform.bringToFrontCalls.back(), frmAbout->Handle());

    formMain->Button3.UserClick();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Cannot make a visible window modal."});
    EXPECT_TRUE(frmAbout->Visible());
    EXPECT_FALSE(frmAbout->Modal());
}

TEST_F(MainWindowTest, TheSettingsDialogCannotBeOpenedTwice) {
    StartProgram();
    formMain->Button4.UserClick();
    EXPECT_TRUE(frmSetings->Visible());
    platform.popupChoices.push_back([](const PopupCall&) { return 1; });  // "Настойка"
    formMain->TrayIcon.UserMenuRequest();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Cannot make a visible window modal."});
    EXPECT_TRUE(frmSetings->Visible());
    EXPECT_TRUE(frmSetings->Modal());
}

}  // namespace
