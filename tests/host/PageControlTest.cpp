// The page control's semantics: one page shown, the user's switching by tabs and Ctrl+Tab, the
// focus and the tab order through the shown page, pages that go, the area below the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

class PageControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application.Shutdown();
        Headless().Reset();
        first.TabOrder = 0;
        pages.TabOrder = 1;
        close.TabOrder = 2;
        daysList.TabOrder = 0;
        monthsList.TabOrder = 0;
        pages.OnChange = [this](TObject*) { changes.push_back(pages.ActivePageIndex()); };
    }
    // Which pages are shown, as "010".
    std::string ShownPages() const {
        std::string shown;
        for (int index = 0; index < pages.PageCount(); ++index)
            shown += pages.Pages(index)->Visible() ? '1' : '0';
        return shown;
    }

    TForm form{"TPagesTest", "Test", 0, 0, 400, 300, true, TPosition::poDesigned};
    TButton first{&form, 8, 8, 75, 25, "Первая"};
    TPageControl pages{&form, 8, 40, 380, 220};
    TTabSheet days{&pages, "По дням"};
    TListView daysList{&days, 0, 0, 100, 100};
    TTabSheet months{&pages, "По месяцам"};
    TListView monthsList{&months, 0, 0, 100, 100};
    TTabSheet notes{&pages, "Заметки"};
    TButton close{&form, 300, 268, 75, 25, "Закрыть"};
    std::vector<int> changes;  // ActivePageIndex each time OnChange ran
};

TEST_F(PageControlTest, ThePageShownIsTheFirstOrTheChosenOneAndOnlyTheUserRunsTheEvent) {
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.ActivePage(), &days);
    EXPECT_EQ(ShownPages(), "100");
    EXPECT_EQ(months.PageIndex(), 1);

    pages.SetActivePageIndex(2);
    EXPECT_EQ(ShownPages(), "001");
    months.Show();  // showing a page chooses it
    EXPECT_EQ(pages.ActivePage(), &months);
    months.Hide();  // some page is always shown
    EXPECT_EQ(ShownPages(), "010");
    pages.SetActivePageIndex(5);
    pages.SetActivePage(nullptr);
    EXPECT_EQ(pages.ActivePage(), &months);
    EXPECT_TRUE(changes.empty());

    pages.UserSelectPage(0);
    pages.UserSelectPage(0);
    pages.UserSelectPage(-1);  // no tab: the shown page stays
    EXPECT_EQ(ShownPages(), "100");
    EXPECT_EQ(changes, std::vector<int>{0});
}

TEST_F(PageControlTest, CtrlTabSwitchesThePagesAroundTheFocusOrElseTheFirstOnes) {
    struct Step {
        TShiftState shift;
        bool used;
        int page;
    };
    const Step steps[] = {
        {ssCtrl, true, 1},           {ssCtrl, true, 2},
        {ssCtrl, true, 0},                                        // around the end
        {ssCtrl | ssShift, true, 2}, {ssCtrl | ssAlt, false, 2},  // not a page key
    };
    for (TWinControl* focus :
         {static_cast<TWinControl*>(&daysList), static_cast<TWinControl*>(&close)}) {
        pages.SetActivePage(&days);
        focus->SetFocus();
        changes.clear();
        for (const auto& step : steps) {
            EXPECT_EQ(form.UserKeyDown(TKey::Tab, step.shift), step.used);
            EXPECT_EQ(pages.ActivePageIndex(), step.page);
        }
        EXPECT_EQ(changes, (std::vector<int>{1, 2, 0, 2}));
    }
}

TEST_F(PageControlTest, CtrlTabIsLeftAloneWhereNoPagesTakeTheKeys) {
    TForm plain{"TPlain", "Test", 0, 0, 100, 100, true, TPosition::poDesigned};
    TButton button{&plain, 0, 0, 75, 25, "OK"};
    button.TabOrder = 0;
    EXPECT_FALSE(plain.UserKeyDown(TKey::Tab, ssCtrl));
    // Pages that Tab does not reach take Ctrl+Tab only from a focus inside them.
    pages.TabOrder = -1;
    close.SetFocus();
    EXPECT_FALSE(form.UserKeyDown(TKey::Tab, ssCtrl));
    // Disabled pages take no keys, wherever the focus was left.
    pages.TabOrder = 1;
    daysList.SetFocus();
    pages.SetEnabled(false);
    EXPECT_FALSE(form.UserKeyDown(TKey::Tab, ssCtrl));
    EXPECT_EQ(pages.ActivePage(), &days);
}

TEST_F(PageControlTest, TabGoesFromTheTabsIntoTheShownPageOnly) {
    using Order = std::vector<TWinControl*>;
    EXPECT_EQ(form.TabOrderList(), (Order{&first, &pages, &daysList, &close}));
    pages.SetActivePage(&months);
    EXPECT_EQ(form.TabOrderList(), (Order{&first, &pages, &monthsList, &close}));
    pages.SetActivePage(&notes);
    EXPECT_EQ(form.TabOrderList(), (Order{&first, &pages, &close}));

    pages.SetFocus();
    form.SelectNext(true);
    EXPECT_EQ(form.ActiveControl, &close);
    pages.SetActivePage(&days);
    pages.SetFocus();
    form.SelectNext(true);
    EXPECT_EQ(form.ActiveControl, &daysList);
}

TEST_F(PageControlTest, TheFocusLeavesAPageThatIsHidden) {
    daysList.SetFocus();
    pages.SetActivePage(&months);
    EXPECT_EQ(form.ActiveControl, &monthsList) << "to the first control of the new page";
    pages.SetActivePage(&notes);
    EXPECT_EQ(form.ActiveControl, &pages) << "a page without controls: to the tabs";
    close.SetFocus();
    pages.SetActivePage(&days);
    EXPECT_EQ(form.ActiveControl, &close) << "a focus elsewhere stays";
    // Ctrl+Tab from inside a page keeps the focus in the pages.
    daysList.SetFocus();
    form.UserKeyDown(TKey::Tab, ssCtrl);
    EXPECT_EQ(form.ActiveControl, &monthsList);
}

TEST_F(PageControlTest, APageThatGoesHandsTheShowingOnToItsNeighbour) {
    auto extra = std::make_unique<TTabSheet>(&pages, "Ещё");
    pages.SetActivePage(extra.get());
    extra.reset();  // the last page, shown: the one before it is shown
    EXPECT_EQ(pages.ActivePage(), &notes);
    EXPECT_EQ(ShownPages(), "001");

    extra = std::make_unique<TTabSheet>(&pages, "Ещё");
    pages.SetActivePage(&months);
    auto middle = std::make_unique<TTabSheet>(&pages, "Середина");
    extra.reset();  // not shown: the shown page stays
    EXPECT_EQ(pages.ActivePage(), &months);
    EXPECT_EQ(middle->PageIndex(), 3);
    EXPECT_EQ(ShownPages(), "0100");
    EXPECT_TRUE(changes.empty());
}

TEST_F(PageControlTest, PagesTakeTheAreaBelowTheTabsAndFollowIt) {
    std::vector<std::pair<int, int>> resized;
    days.OnResize = [&](TObject*) { resized.emplace_back(days.Width(), days.Height()); };
    const auto bounds = [](const TTabSheet& page) {
        return std::vector<int>{page.Left(), page.Top(), page.Width(), page.Height()};
    };
    // Before the backend laid out its tabs: a usual tab row.
    EXPECT_EQ(bounds(days), (std::vector<int>{4, 22, 372, 194}));

    pages.UserDisplayArea(2, 21, 374, 195);
    EXPECT_EQ(bounds(days), (std::vector<int>{2, 21, 374, 195}));
    EXPECT_EQ(bounds(notes), bounds(days));
    pages.UserDisplayArea(2, 21, 374, 195);  // the same again
    // A larger page control keeps the tabs' margins until the backend says otherwise.
    pages.SetBounds(8, 40, 480, 240);
    EXPECT_EQ(bounds(months), (std::vector<int>{2, 21, 474, 215}));
    EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{374, 195}, {474, 215}}));
}

}  // namespace
