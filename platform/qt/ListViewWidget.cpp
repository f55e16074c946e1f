// The list view's peer: a tree widget with one level of rows, whole-row selection and no
// editing, kept in step with the toolkit's rows without rebuilding what stays the same. Screen
// readers read it as a table: rows, cells and the column headers.
#include <algorithm>
#include <string>

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "platform/ListView.h"
#include "platform/qt/ControlPeer.h"

namespace {

QString TextOf(const TListItem& item, int column) {
    return QString::fromStdString(item.Cell(static_cast<std::size_t>(column)));
}

Qt::Alignment CellAlignment(const TListColumn& column) {
    return AlignmentOf(column.Alignment) | Qt::AlignVCenter;
}

class QtListViewPeer : public QtControlPeer, public ListViewPeer {
  public:
    explicit QtListViewPeer(TListView& control);

    void SetColumns(const std::vector<TListColumn>& columns) override;
    void SetColumnWidths(const std::vector<int>& widths) override;
    int HeaderTextWidth(const std::string& text) override;
    int CellTextWidth(const std::string& text) override;
    int FrameWidth() override;
    void SetItems(const std::vector<TListItem>& before, const std::vector<TListItem>& after,
                  int itemIndex, int topIndex) override;
    void SetItemIndex(int index) override;
    int TopIndex() override;

  private:
    QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(Widget()); }
    // Everything again: columns, rows, selection.
    void Rebuild();
    QTreeWidgetItem* MakeRow(const TListItem& item) const;
    void Select(int index);
    int Selected() const;

    TListView& list_;
    bool applying_ = false;  // the toolkit's changes, not the user's
};

QtListViewPeer::QtListViewPeer(TListView& control)
    : QtControlPeer(control, new QTreeWidget(WidgetOf(*control.Parent()))), list_(control) {
    QTreeWidget* tree = Tree();
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAllColumnsShowFocus(true);
    // The scroll bar counts rows: its value is the first row seen.
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    tree->header()->setSectionsMovable(false);
    tree->header()->setStretchLastSection(false);
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] {
        if (!applying_)
            list_.UserSelectItem(Selected());
    });
    Rebuild();
}

void QtListViewPeer::SetColumns(const std::vector<TListColumn>&) {
    if (Tree() != nullptr)
        Rebuild();
}

void QtListViewPeer::SetColumnWidths(const std::vector<int>& widths) {
    QTreeWidget* tree = Tree();
    if (tree == nullptr)
        return;
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        tree->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
}

// The style's own sizes of a header section and of a row's cell, as the view draws them; a few
// pixels more keep the last character whole where the text is drawn with hinting that the
// measure does not have.
constexpr int kSlack = 4;

int QtListViewPeer::HeaderTextWidth(const std::string& text) {
    QTreeWidget* tree = Tree();
    if (tree == nullptr)
        return 0;
    QHeaderView* header = tree->header();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = QString::fromStdString(text);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return header->style()
               ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
               .width() +
           kSlack;
}

int QtListViewPeer::CellTextWidth(const std::string& text) {
    QTreeWidget* tree = Tree();
    if (tree == nullptr)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.font = tree->font();
    option.fontMetrics = QFontMetrics(tree->font());
    option.text = QString::fromStdString(text);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return tree->style()
               ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), tree)
               .width() +
           kSlack;
}

int QtListViewPeer::FrameWidth() {
    QTreeWidget* tree = Tree();
    if (tree == nullptr)
        return 0;
    return 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                               tree->verticalScrollBar());
}

void QtListViewPeer::Rebuild() {
    QTreeWidget* tree = Tree();
    applying_ = true;
    tree->clear();
    const auto& columns = list_.Columns();
    tree->setColumnCount(static_cast<int>(columns.size()));
    QTreeWidgetItem* header = tree->headerItem();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const TListColumn& listColumn = columns[static_cast<std::size_t>(column)];
        header->setText(column, QString::fromStdString(listColumn.Caption));
        header->setTextAlignment(column, CellAlignment(listColumn));
        tree->setColumnWidth(column, list_.ColumnWidths()[static_cast<std::size_t>(column)]);
    }
    QList<QTreeWidgetItem*> rows;
    for (const TListItem& item : list_.Items())
        rows.append(MakeRow(item));
    tree->addTopLevelItems(rows);
    Select(list_.ItemIndex());
    applying_ = false;
}

QTreeWidgetItem* QtListViewPeer::MakeRow(const TListItem& item) const {
    auto* row = new QTreeWidgetItem();
    const auto& columns = list_.Columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        row->setText(column, TextOf(item, column));
        row->setTextAlignment(column, CellAlignment(columns[static_cast<std::size_t>(column)]));
    }
    return row;
}

// Only the texts that changed are set, so only their cells are drawn again; rows that come or
// go are added or removed at the end.
void QtListViewPeer::SetItems(const std::vector<TListItem>& before,
                              const std::vector<TListItem>& after, int itemIndex, int topIndex) {
    QTreeWidget* tree = Tree();
    if (tree == nullptr)
        return;
    applying_ = true;
    const int columns = tree->columnCount();
    const std::size_t kept = std::min(before.size(), after.size());
    for (std::size_t row = 0; row < kept; ++row) {
        QTreeWidgetItem* shown = tree->topLevelItem(static_cast<int>(row));
        for (int column = 0; column < columns; ++column) {
            const auto cell = static_cast<std::size_t>(column);
            if (before[row].Cell(cell) != after[row].Cell(cell))
                shown->setText(column, TextOf(after[row], column));
        }
    }
    for (std::size_t row = before.size(); row > after.size(); --row)
        delete tree->takeTopLevelItem(static_cast<int>(row - 1));
    QList<QTreeWidgetItem*> added;
    for (std::size_t row = before.size(); row < after.size(); ++row)
        added.append(MakeRow(after[row]));
    tree->addTopLevelItems(added);
    Select(itemIndex);
    // The scroll bar takes a place among the new rows only once it knows them.
    if (before.size() != after.size())
        tree->doItemsLayout();
    tree->verticalScrollBar()->setValue(topIndex);
    applying_ = false;
}

void QtListViewPeer::SetItemIndex(int index) {
    QTreeWidget* tree = Tree();
    if (tree == nullptr)
        return;
    applying_ = true;
    Select(index);
    if (index >= 0)
        tree->scrollToItem(tree->topLevelItem(index));
    applying_ = false;
}

// The keyboard goes on from the selected row: it is the current one too.
void QtListViewPeer::Select(int index) {
    QTreeWidget* tree = Tree();
    if (index == Selected())
        return;
    if (index < 0) {
        tree->clearSelection();
    } else {
        tree->setCurrentItem(tree->topLevelItem(index));
    }
}

int QtListViewPeer::Selected() const {
    const QList<QTreeWidgetItem*> selected = Tree()->selectedItems();
    return selected.isEmpty() ? -1 : Tree()->indexOfTopLevelItem(selected.front());
}

int QtListViewPeer::TopIndex() {
    QTreeWidget* tree = Tree();
    return tree == nullptr ? 0 : tree->verticalScrollBar()->value();
}

}  // namespace

std::unique_ptr<ControlPeer> MakeListViewPeer(TListView& control) {
    return std::make_unique<QtListViewPeer>(control);
}
