// The list view's semantics: replacing the rows keeps the selection and the scroll position on
// the same rows, the user's selection runs the event and the program's does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/ListView.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessListView.h"

namespace {

class ListViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application.Shutdown();
        Headless().Reset();
        list.SetColumns({{"День", 80}, {"Время", 60, TAlignment::taRightJustify}});
        list.OnSelectItem = [this](TObject*) { selections.push_back(list.ItemIndex()); };
    }
    HeadlessListView& Shown() {
        form.Handle();
        return ShownListView(list);
    }

    TForm form{"TListTest", "Test", 0, 0, 300, 200, true, TPosition::poDesigned};
    TListView list{&form, 8, 8, 280, 180};
    std::vector<int> selections;  // ItemIndex each time OnSelectItem ran
};

// Rows keyed by their first text: one per key, with a second text that changes.
std::vector<TListItem> Rows(const std::vector<std::string>& keys, const std::string& time = "0") {
    std::vector<TListItem> rows;
    for (const auto& key : keys)
        rows.push_back({{key, time}});
    return rows;
}

struct RefreshCase {
    const char* what;
    std::vector<std::string> before;
    int selected;
    int top;
    std::vector<std::string> after;
    int selectedAfter;
    int topAfter;
};

TEST_F(ListViewTest, ReplacedRowsKeepTheSelectionAndTheFirstRowSeenByKey) {
    const RefreshCase cases[] = {
        {"same rows, new texts", {"a", "b", "c", "d"}, 1, 2, {"a", "b", "c", "d"}, 1, 2},
        {"a row comes first", {"b", "c", "d"}, 1, 1, {"a", "b", "c", "d"}, 2, 2},
        {"a row before both goes", {"a", "b", "c", "d"}, 3, 2, {"b", "c", "d"}, 2, 1},
        {"the selected row goes", {"a", "b", "c"}, 1, 0, {"a", "c"}, -1, 0},
        {"the first row seen goes: the place stays",
         {"a", "b", "c", "d"},
         3,
         1,
         {"a", "c", "d"},
         2,
         1},
        {"nothing selected stays so", {"a", "b"}, -1, 0, {"z", "a", "b"}, -1, 1},
        {"every row goes", {"a", "b"}, 1, 1, {}, -1, 0},
        {"rows come into an empty list", {}, -1, 0, {"a"}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessListView& shown = Shown();
        list.SetItems(Rows(c.before));
        list.SetItemIndex(c.selected);
        shown.top = c.top;  // the user scrolled

        list.SetItems(Rows(c.after, "1"));
        EXPECT_EQ(list.ItemIndex(), c.selectedAfter);
        EXPECT_EQ(shown.selected, c.selectedAfter);
        EXPECT_EQ(shown.top, c.topAfter);
        EXPECT_EQ(shown.items, Rows(c.after, "1"));
    }
    EXPECT_TRUE(selections.empty()) << "replacing rows is not the user's selection";
}

TEST_F(ListViewTest, AKeyTellsRowsWithTheSameFirstTextApart) {
    HeadlessListView& shown = Shown();
    list.SetItems({{{"01.12.2026", "1:00:00"}, "card 7"}, {{"01.12.2026", "0:30:00"}, "card 8"}});
    list.SetItemIndex(1);
    list.SetItems({{{"02.12.2026", "0:10:00"}, "card 9"},
                   {{"01.12.2026", "1:00:00"}, "card 7"},
                   {{"01.12.2026", "0:30:00"}, "card 8"}});
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(shown.selected, 2);
}

TEST_F(ListViewTest, OnlyTheUsersSelectionRunsTheEventOncePerChange) {
    list.SetItems(Rows({"a", "b", "c"}));
    HeadlessListView& shown = Shown();
    list.SetItemIndex(0);
    list.SetItemIndex(7);  // no such row: none selected
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(shown.selected, -1);
    EXPECT_TRUE(selections.empty());

    shown.UserSelect(2);
    shown.UserSelect(2);   // the same row again changes nothing
    shown.UserSelect(-1);  // a click below the rows
    EXPECT_EQ(selections, (std::vector<int>{2, -1}));
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListViewTest, AnErrorInTheSelectionHandlerIsReportedAndTheSelectionStays) {
    list.SetItems(Rows({"a", "b"}));
    list.OnSelectItem = [](TObject*) { throw Exception("Нет данных за этот день"); };
    Shown().UserSelect(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    ASSERT_EQ(Headless().messageBoxes.size(), 1u);
    EXPECT_EQ(Headless().messageBoxes[0].text, "Нет данных за этот день.");
}

TEST_F(ListViewTest, WhatWasSetBeforeTheWindowExistsIsShownInIt) {
    list.SetItems({{{"a", "1"}}, {{"b"}}});
    list.SetItemIndex(1);
    HeadlessListView& shown = Shown();
    EXPECT_EQ(shown.columns.size(), 2u);
    EXPECT_EQ(shown.columns[1].Caption, "Время");
    EXPECT_EQ(shown.columns[1].Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(shown.items, list.Items());
    EXPECT_EQ(shown.selected, 1);
    // A row with fewer texts than columns shows the rest empty.
    EXPECT_EQ(list.Items()[1].Cell(1), "");
    EXPECT_EQ(list.Items()[0].Cell(1), "1");
}

// On screen a column is as wide as its header or its widest text, and never narrower than at
// design; it follows the texts as they change, and the list's fitting width follows it.
TEST_F(ListViewTest, AColumnWidensToItsWidestTextOrHeaderAndNarrowsBackToItsDesign) {
    constexpr int kChar = 6;
    constexpr int kMargins = 12;
    constexpr int kFrame = 21;
    list.SetItems(Rows({"a"}, "0:00:00"));
    EXPECT_EQ(list.ColumnWidths(), (std::vector<int>{80, 60}));  // not on screen: as at design
    HeadlessListView& shown = Shown();
    EXPECT_EQ(shown.widths, (std::vector<int>{80, 60}));
    EXPECT_EQ(list.FittingWidth(), 80 + 60 + kFrame);

    const std::string longDay = "Воскресенье, 31.12.2026";  // 23 characters
    list.SetItems({{{"a", "0:00:00"}}, {{longDay, "0:00:01"}}});
    EXPECT_EQ(shown.widths, (std::vector<int>{23 * kChar + kMargins, 60}));
    list.SetItems({{{"a", "1 дн. 23:59:59"}}});  // 14 characters, the long day gone
    EXPECT_EQ(shown.widths, (std::vector<int>{80, 14 * kChar + kMargins}));
    EXPECT_EQ(list.ColumnWidths(), shown.widths);
    EXPECT_EQ(list.FittingWidth(), 80 + 14 * kChar + kMargins + kFrame);

    // A header longer than any text, in columns set while on screen.
    list.SetColumns({{"Продолжительность соединения", 40}, {"Время", 60}});
    EXPECT_EQ(shown.widths, (std::vector<int>{28 * kChar + kMargins, 14 * kChar + kMargins}));
}

}  // namespace
