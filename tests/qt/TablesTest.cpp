// The list view's and the page control's Qt peers: a tree widget read as a table (also by
// screen readers), refreshed without rebuilding, driven by keys and clicks; a tab widget whose
// pages follow the toolkit, switched by the tabs and by Ctrl+Tab.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "tests/common/DayRows.h"
#include "tests/qt/QtTestSupport.h"

namespace {

class TablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages.TabOrder = 0;
        days.TabOrder = 0;
        refresh.TabOrder = 0;
        days.SetColumns({{"День", 90},
                         {"Время", 70, TAlignment::taRightJustify},
                         {"Стоимость", 80, TAlignment::taRightJustify}});
        days.OnSelectItem = [this](TObject*) { selections.push_back(days.ItemIndex()); };
        pages.OnChange = [this](TObject*) { changes.push_back(pages.ActivePageIndex()); };
    }
    void TearDown() override { form.Hide(); }
    QTreeWidget& Tree() { return *qobject_cast<QTreeWidget*>(&WidgetFor(days)); }
    QTabWidget& Tabs() { return *qobject_cast<QTabWidget*>(&WidgetFor(pages)); }
    QTabBar& TabBar() { return *Tabs().findChild<QTabBar*>(); }
    int Selected() {
        const auto rows = Tree().selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.front().row();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    TForm form{"TTablesTest", "Таблицы", 0, 0, 420, 320, true, TPosition::poDesigned};
    TPageControl pages{&form, 8, 8, 404, 304};
    TTabSheet daysPage{&pages, "По дням"};
    TListView days{&daysPage, 0, 0, 380, 150};
    TTabSheet other{&pages, "Другое"};
    TButton refresh{&other, 8, 8, 90, 25, "Обновить"};
    std::vector<int> selections;  // ItemIndex each time OnSelectItem ran
    std::vector<int> changes;     // ActivePageIndex each time OnChange ran
};

TEST_F(TablesTest, AReadOnlyTableWithTheColumnsAndRowsOfTheControl) {
    days.SetItems({{{"1.12.2026", "1:00:00", "12 ₽"}}, {{"2.12.2026"}}});
    form.Handle();
    QTreeWidget& tree = Tree();
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(tree.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(tree.rootIsDecorated());
    EXPECT_FALSE(tree.isSortingEnabled());
    ASSERT_EQ(tree.columnCount(), 3);
    const struct {
        const char* caption;
        int width;
        Qt::Alignment alignment;
    } columns[] = {{"День", 90, Qt::AlignLeft},
                   {"Время", 70, Qt::AlignRight},
                   {"Стоимость", 80, Qt::AlignRight}};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(tree.headerItem()->text(column), QString::fromUtf8(columns[column].caption));
        EXPECT_EQ(tree.columnWidth(column), columns[column].width);
        const auto aligned = [&](int flags) {
            return (Qt::Alignment(flags) & Qt::AlignHorizontal_Mask) == columns[column].alignment;
        };
        EXPECT_TRUE(aligned(tree.headerItem()->textAlignment(column))) << column;
        EXPECT_TRUE(aligned(tree.topLevelItem(0)->textAlignment(column))) << column;
    }
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(2), QString::fromUtf8("12 ₽"));
    EXPECT_EQ(tree.topLevelItem(1)->text(1), QString());
}

TEST_F(TablesTest, AColumnMayStandCentred) {
    days.SetColumns({{"День", 90}, {"Знак", 40, TAlignment::taCenter}});
    days.SetItems({{{"1.12.2026", "+"}}});
    form.Handle();
    QTreeWidget& tree = Tree();
    const auto centred = [](int flags) {
        return (Qt::Alignment(flags) & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    };
    EXPECT_TRUE(centred(tree.headerItem()->textAlignment(1)));
    EXPECT_TRUE(centred(tree.topLevelItem(0)->textAlignment(1)));
}

TEST_F(TablesTest, ARefreshChangesOnlyWhatChangedAndKeepsTheSelectionAndTheScrolling) {
    days.SetItems(Days(40));
    ASSERT_TRUE(ShowActive(form));
    QTreeWidget& tree = Tree();
    days.SetItemIndex(10);
    tree.verticalScrollBar()->setValue(5);

    QSignalSpy changed(tree.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(tree.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(tree.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(tree.model(), &QAbstractItemModel::modelReset);
    days.SetItems(Days(40));
    EXPECT_EQ(changed.count() + inserted.count() + removed.count() + reset.count(), 0)
        << "the same rows change nothing";
    auto rows = Days(40);
    rows[7].Cells[1] = "0:00:02";
    days.SetItems(rows);
    EXPECT_EQ(changed.count(), 1) << "one cell, one change";
    EXPECT_EQ(inserted.count() + removed.count() + reset.count(), 0);
    EXPECT_EQ(tree.topLevelItem(7)->text(1), "0:00:02");

    // A new day on top: every row moves down one, and so do the selection and the first row.
    days.SetItems(Days(41, 0));
    EXPECT_EQ(tree.topLevelItemCount(), 41);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "0.12.2026");
    EXPECT_EQ(Selected(), 11);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 6);
    days.SetItems(Days(20, 0));  // days go from the end
    EXPECT_EQ(tree.topLevelItemCount(), 20);
    EXPECT_EQ(Selected(), 11);
    EXPECT_TRUE(selections.empty()) << "refreshes are not the user's selection";

    days.SetItemIndex(19);  // chosen by the program: brought into view, no event
    EXPECT_EQ(Selected(), 19);
    EXPECT_TRUE(tree.viewport()->rect().intersects(tree.visualItemRect(tree.topLevelItem(19))));
    EXPECT_TRUE(selections.empty());
}

TEST_F(TablesTest, KeysAndClicksSelectRowsAndRunTheEventOncePerChange) {
    days.SetItems(Days(40));
    ASSERT_TRUE(ShowActive(form));
    days.SetFocus();
    QTreeWidget& tree = Tree();
    ASSERT_EQ(QApplication::focusWidget(), &tree);
    EXPECT_TRUE(tree.currentIndex().isValid()) << "the focus shows on a row";

    Key(Qt::Key_Space);
    const int first = days.ItemIndex();
    EXPECT_EQ(first, 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(days.ItemIndex(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(days.ItemIndex(), 39);
    Key(Qt::Key_Home);
    EXPECT_EQ(days.ItemIndex(), 0);
    Key(Qt::Key_PageDown);
    const int pageDown = days.ItemIndex();
    EXPECT_GT(pageDown, 1);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(days.ItemIndex(), 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualItemRect(tree.topLevelItem(3)).center());
    EXPECT_EQ(days.ItemIndex(), 3);
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 39, 0, pageDown, 0, 3}));
}

TEST_F(TablesTest, AScreenReaderReadsTheTableItsHeadersAndTheSelectedRow) {
    days.SetItems({{{"1.12.2026", "1:00:00", "12 ₽"}}, {{"2.12.2026", "0:30:00", "6 ₽"}}});
    days.SetItemIndex(1);
    ASSERT_TRUE(ShowActive(form));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Tree());
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr) << "a table to screen readers";
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->columnDescription(1), "Время");
    QAccessibleInterface* cell = cells->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8("6 ₽"));
    EXPECT_TRUE(cell->state().selected);
    EXPECT_FALSE(cell->state().editable);
    const auto headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), "Стоимость");
    EXPECT_EQ(cells->selectedRows(), QList<int>{1});
}

TEST_F(TablesTest, PagesAreTheTabWidgetsPagesAndAListViewShowsWithItsPage) {
    ASSERT_TRUE(ShowActive(form));
    QTabWidget& tabs = Tabs();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "По дням");
    EXPECT_EQ(tabs.widget(1), &WidgetFor(other));
    EXPECT_EQ(tabs.currentIndex(), 0);
    QWidget& page = WidgetFor(daysPage);
    const QPoint at = page.mapTo(&tabs, QPoint(0, 0));
    EXPECT_EQ(QRect(daysPage.Left(), daysPage.Top(), daysPage.Width(), daysPage.Height()),
              QRect(at, page.size()))
        << "the page's bounds are where the tab widget put it";
    EXPECT_TRUE(WidgetFor(days).isVisible());
    EXPECT_FALSE(WidgetFor(refresh).isVisible());

    other.SetCaption("Прочее");
    pages.SetActivePage(&other);
    EXPECT_EQ(tabs.tabText(1), "Прочее");
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_FALSE(WidgetFor(days).isVisible());
    EXPECT_TRUE(WidgetFor(refresh).isVisible());
    EXPECT_TRUE(changes.empty());
}

TEST_F(TablesTest, TheTabsKeysAndClicksAndCtrlTabSwitchPagesAsTheUsersChoice) {
    ASSERT_TRUE(ShowActive(form));
    pages.SetFocus();
    ASSERT_EQ(ControlOf(QApplication::focusWidget()), &pages);
    Key(Qt::Key_Right);
    EXPECT_EQ(pages.ActivePage(), &other);
    EXPECT_TRUE(WidgetFor(refresh).isVisible());
    Key(Qt::Key_Left);
    EXPECT_EQ(pages.ActivePage(), &daysPage);
    QTest::mouseClick(&TabBar(), Qt::LeftButton, {}, TabBar().tabRect(1).center());
    EXPECT_EQ(pages.ActivePage(), &other);

    // From the list on the first page, Ctrl+Tab shows the next page and goes on into it.
    pages.SetActivePage(&daysPage);
    days.SetFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages.ActivePage(), &other);
    EXPECT_EQ(ControlOf(QApplication::focusWidget()), &refresh);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages.ActivePage(), &daysPage);
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1, 1, 0}));
}

}  // namespace
