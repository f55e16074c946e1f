// The toolkit's list views and tabs seen from another process, as a screen reader or a test of
// a window with tables sees them: the headers, the rows, the selection, the tabs; and driven by
// the keys that the user presses.
#include "tests/e2e-windows/SekundarTest.h"

#include <commctrl.h>

#include "tests/e2e-windows/Tables.h"

namespace e2e {

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

class TablesTest : public SekundarTest {};

std::vector<HWND> ChildrenOfClass(HWND parent, std::wstring_view className) {
    std::vector<HWND> found;
    for (HWND child : Descendants(parent)) {
        if (WindowClass(child) == className) {
            found.push_back(child);
        }
    }
    return found;
}

TEST_F(TablesTest, ListViewsAndTabsAreReadAndDrivenFromAnotherProcess) {
    SekundarProcess program(TestProgramPath(L"TableWindow.exe"), {});
    HWND window = program.WaitForWindowOfClass(L"TTableWindow", "the window with tables");
    const auto tabs = ChildrenOfClass(window, WC_TABCONTROLW);
    const auto lists = ChildrenOfClass(window, WC_LISTVIEWW);
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(lists.size(), 2u);
    HWND days = lists[0];
    HWND cards = lists[1];
    if (ListViewColumns(days).front() != "День") {
        std::swap(days, cards);
    }

    EXPECT_EQ(TabCaptions(tabs[0]), (Texts{"По дням", "Карточки"}));
    EXPECT_EQ(SelectedTab(tabs[0]), 0);
    EXPECT_EQ(ListViewColumns(days), (Texts{"День", "Время", "Стоимость"}));
    EXPECT_EQ(ListViewRows(days), (Rows{{"1.12.2026", "1:02:03", "37,23 ₽"},
                                        {"2.12.2026", "0:00:59", "0,59 ₽"},
                                        {"3.12.2026", "", ""}}));
    EXPECT_EQ(ListViewRows(cards), (Rows{{"№ 1", "5:00:00"}}));
    EXPECT_EQ(ListViewSelectedRow(days), -1);
    EXPECT_TRUE(IsWindowVisible(days));
    EXPECT_FALSE(IsWindowVisible(cards));

    PostMessageW(days, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(days, WM_KEYDOWN, VK_DOWN, 1);
    Await([&] { return WindowText(window) == "Выбран 2.12.2026"; }, kActionTimeout,
          "the program to hear of the row chosen with the keyboard");
    EXPECT_EQ(ListViewSelectedRow(days), 1);

    PostMessageW(tabs[0], WM_KEYDOWN, VK_RIGHT, 1);
    Await([&] { return IsWindowVisible(cards) && !IsWindowVisible(days); }, kActionTimeout,
          "the second page to be shown");
    EXPECT_EQ(SelectedTab(tabs[0]), 1);
}

}  // namespace

}  // namespace e2e
