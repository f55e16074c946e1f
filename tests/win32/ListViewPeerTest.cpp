// The list view's Win32 peer: the common controls' list view in report view, its columns and
// rows, refreshes that redraw only what changed, and the user's keys and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/win32/WindowPeers.h"
#include "tests/common/DayRows.h"
#include "tests/win32/Pump.h"

namespace {

class ListViewPeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list.SetColumns({{"День", 90},
                         {"Время", 70, TAlignment::taRightJustify},
                         {"Стоимость", 80, TAlignment::taRightJustify}});
        list.TabOrder = 0;
        list.OnSelectItem = [this](TObject*) { selections.push_back(list.ItemIndex()); };
    }
    void TearDown() override { form.Hide(); }
    HWND Window() {
        form.Handle();
        return WindowOf(list);
    }
    int Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return static_cast<int>(SendMessageW(Window(), message, wParam, lParam));
    }
    int Selected() { return Send(LVM_GETNEXTITEM, -1, LVNI_SELECTED); }
    RECT RowRect(int row) {
        RECT rect = {};
        rect.left = LVIR_BOUNDS;
        Send(LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Presses a key in the list view and lets it report.
    void Key(WPARAM key) {
        Send(WM_KEYDOWN, key, 1);
        Send(WM_KEYUP, key, 0xC0000001);
        Pump();
    }

    TForm form{"TListViewPeerTest", "list", 0, 0, 300, 200, false, TPosition::poDesigned};
    TListView list{&form, 8, 8, 280, 150};
    std::vector<int> selections;  // ItemIndex each time OnSelectItem ran
};

TEST_F(ListViewPeerTest, AReportViewWithTheColumnsAndRowsOfTheControl) {
    list.SetItems({{{"1.12.2026", "1:00:00", "12 ₽"}}, {{"2.12.2026"}}});
    HWND window = Window();
    EXPECT_EQ(
        GetWindowLongPtrW(window, GWL_STYLE) & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    EXPECT_TRUE(Send(LVM_GETEXTENDEDLISTVIEWSTYLE) & LVS_EX_FULLROWSELECT);

    HWND header = reinterpret_cast<HWND>(SendMessageW(window, LVM_GETHEADER, 0, 0));
    ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    const struct {
        const wchar_t* caption;
        int width;
        int alignment;
    } columns[] = {
        {L"День", 90, LVCFMT_LEFT}, {L"Время", 70, LVCFMT_RIGHT}, {L"Стоимость", 80, LVCFMT_RIGHT}};
    for (int index = 0; index < 3; ++index) {
        wchar_t text[64] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = 64;
        ASSERT_TRUE(Send(LVM_GETCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, columns[index].caption);
        EXPECT_EQ(column.cx, columns[index].width);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[index].alignment);
    }
    ASSERT_EQ(Send(LVM_GETITEMCOUNT), 2);
    EXPECT_EQ(CellText(window, 0, 2), "12 ₽");
    EXPECT_EQ(CellText(window, 1, 0), "2.12.2026");
    EXPECT_EQ(CellText(window, 1, 1), "");  // a row with fewer texts

    // New columns keep the rows and the selection; a first column may stand right-aligned.
    list.SetItemIndex(1);
    list.SetColumns({{"Сумма", 60, TAlignment::taRightJustify}});
    LVCOLUMNW first = {};
    first.mask = LVCF_FMT;
    ASSERT_TRUE(Send(LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&first)));
    EXPECT_EQ(first.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(CellText(window, 0, 0), "1.12.2026");
    EXPECT_EQ(Selected(), 1);
}

TEST_F(ListViewPeerTest, AColumnMayStandCentred) {
    list.SetColumns({{"День", 90}, {"Знак", 40, TAlignment::taCenter}});
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT;
    ASSERT_TRUE(Send(LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);
}

TEST_F(ListViewPeerTest, ARefreshRedrawsOnlyWhatChangedAndKeepsTheSelectionAndTheScrolling) {
    list.SetItems(Days(30));
    form.Show();
    HWND window = Window();
    list.SetItemIndex(10);
    const int rowHeight = RowRect(0).bottom - RowRect(0).top;
    Send(LVM_SCROLL, 0, (5 - Send(LVM_GETTOPINDEX)) * rowHeight);  // the user scrolls
    ASSERT_EQ(Send(LVM_GETTOPINDEX), 5);
    UpdateWindow(window);

    list.SetItems(Days(30));
    RECT dirty = {};
    EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE)) << "the same rows draw nothing";

    auto rows = Days(30);
    rows[7].Cells[1] = "0:00:02";
    list.SetItems(rows);
    ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
    const RECT row = RowRect(7);
    EXPECT_GE(dirty.top, row.top);
    EXPECT_LE(dirty.bottom, row.bottom) << "only the changed row is drawn again";
    EXPECT_EQ(CellText(window, 7, 1), "0:00:02");

    // A new day on top: every row moves down one, and so do the selection and the first row.
    auto withNewDay = Days(31, 0);
    list.SetItems(withNewDay);
    EXPECT_EQ(Send(LVM_GETITEMCOUNT), 31);
    EXPECT_EQ(CellText(window, 0, 0), "0.12.2026");
    EXPECT_EQ(CellText(window, 30, 2), "210 ₽");
    EXPECT_EQ(Selected(), 11);
    EXPECT_EQ(list.ItemIndex(), 11);
    EXPECT_EQ(Send(LVM_GETTOPINDEX), 6);
    // Days go from the end.
    list.SetItems(Days(20, 0));
    EXPECT_EQ(Send(LVM_GETITEMCOUNT), 20);
    EXPECT_EQ(Selected(), 11);
    Pump();
    EXPECT_TRUE(selections.empty()) << "refreshes are not the user's selection";
}

TEST_F(ListViewPeerTest, KeysAndClicksSelectRowsAndRunTheEventOncePerChange) {
    list.SetItems(Days(40));
    form.Show();
    HWND window = Window();
    list.SetFocus();
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, -1, LVNI_FOCUSED), 0) << "the focus shows on the first row";
    EXPECT_EQ(Selected(), -1);

    Key(VK_SPACE);
    EXPECT_EQ(list.ItemIndex(), 0);
    Key(VK_DOWN);
    EXPECT_EQ(list.ItemIndex(), 1);
    Key(VK_END);
    EXPECT_EQ(list.ItemIndex(), 39);
    Key(VK_HOME);
    EXPECT_EQ(list.ItemIndex(), 0);
    Key(VK_NEXT);
    const int pageDown = list.ItemIndex();
    EXPECT_GT(pageDown, 1);
    Key(VK_PRIOR);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 39, 0, pageDown, 0}));

    selections.clear();
    const RECT second = RowRect(1);
    Click(window, {second.left + 20, (second.top + second.bottom) / 2});
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetItems(Days(2));  // two rows leave room below them
    const RECT last = RowRect(1);
    Click(window, {last.left + 20, last.bottom + 20});
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(selections, (std::vector<int>{1, -1}));
}

TEST_F(ListViewPeerTest, ARowSelectedByTheProgramComesIntoViewWithoutTheEvent) {
    list.SetItems(Days(60));
    form.Show();
    list.SetItemIndex(45);
    Pump();
    EXPECT_EQ(Selected(), 45);
    const int top = Send(LVM_GETTOPINDEX);
    EXPECT_LE(top, 45);
    EXPECT_GT(top + Send(LVM_GETCOUNTPERPAGE), 45);
    list.SetItemIndex(-1);
    Pump();
    EXPECT_EQ(Selected(), -1);
    EXPECT_TRUE(selections.empty());
}

}  // namespace
