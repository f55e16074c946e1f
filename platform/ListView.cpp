// TListView: columns, rows and the selection, mirrored into the backend's list view.
#include "platform/ListView.h"

#include <algorithm>

#include "platform/Dispatcher.h"

namespace {

// The row of `items` with this key, or -1.
int IndexOfKey(const std::vector<TListItem>& items, const std::string& key) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const TListItem& item) { return item.Identity() == key; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

const std::string& TListItem::Cell(std::size_t column) const {
    static const std::string none;
    return column < Cells.size() ? Cells[column] : none;
}

const std::string& TListItem::Identity() const {
    return Key.empty() && !Cells.empty() ? Cells.front() : Key;
}

int TListView::ValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

void TListView::SetColumns(std::vector<TListColumn> columns) {
    columns_ = std::move(columns);
    MeasureAll();
    widths_.clear();
    for (std::size_t column = 0; column < columns_.size(); ++column)
        widths_.push_back(columns_[column].Width);
    if (ListViewPeer* peer = ListPeer())
        peer->SetColumns(columns_);
    ApplyWidths();
}

int TListView::FittingWidth() const {
    int width = 0;
    for (const int column : widths_)
        width += column;
    ListViewPeer* peer = ListPeer();
    return width + (peer != nullptr ? peer->FrameWidth() : 0);
}

void TListView::PeerAttached() {
    MeasureAll();
    ApplyWidths();
}

void TListView::MeasureAll() {
    headerWidths_.clear();
    cellWidths_.clear();
    ListViewPeer* peer = ListPeer();
    if (peer == nullptr)
        return;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        headerWidths_.push_back(peer->HeaderTextWidth(columns_[column].Caption));
        std::vector<int>& cells = cellWidths_.emplace_back();
        for (const TListItem& item : items_)
            cells.push_back(peer->CellTextWidth(item.Cell(column)));
    }
}

// A table refreshed once a second mostly changes a text or two: only those are measured.
void TListView::MeasureChanged(const std::vector<TListItem>& before,
                               const std::vector<TListItem>& after) {
    ListViewPeer* peer = ListPeer();
    if (peer == nullptr || headerWidths_.size() != columns_.size())
        return;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        std::vector<int>& cells = cellWidths_[column];
        cells.resize(after.size());
        for (std::size_t row = 0; row < after.size(); ++row) {
            if (row >= before.size() || before[row].Cell(column) != after[row].Cell(column))
                cells[row] = peer->CellTextWidth(after[row].Cell(column));
        }
    }
}

void TListView::ApplyWidths() {
    ListViewPeer* peer = ListPeer();
    if (peer == nullptr || headerWidths_.size() != columns_.size())
        return;
    std::vector<int> widths;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        int width = std::max(columns_[column].Width, headerWidths_[column]);
        for (const int cell : cellWidths_[column])
            width = std::max(width, cell);
        widths.push_back(width);
    }
    if (widths == widths_)
        return;
    widths_ = std::move(widths);
    peer->SetColumnWidths(widths_);
    if (OnColumnWidths)
        OnColumnWidths(this);
}

void TListView::SetItems(std::vector<TListItem> items) {
    ListViewPeer* peer = ListPeer();
    int topIndex = peer != nullptr ? peer->TopIndex() : 0;
    if (topIndex >= 0 && topIndex < static_cast<int>(items_.size())) {
        const int moved = IndexOfKey(items, items_[topIndex].Identity());
        if (moved >= 0)
            topIndex = moved;
    }
    const int selected = itemIndex_ >= 0 ? IndexOfKey(items, items_[itemIndex_].Identity()) : -1;
    MeasureChanged(items_, items);
    std::swap(items_, items);
    itemIndex_ = selected;
    if (peer != nullptr)
        peer->SetItems(items, items_, itemIndex_, topIndex);
    ApplyWidths();
}

void TListView::SetItemIndex(int value) {
    itemIndex_ = ValidIndex(value);
    if (ListViewPeer* peer = ListPeer())
        peer->SetItemIndex(itemIndex_);
}

void TListView::UserSelectItem(int index) {
    EventDispatcher.Dispatch([this, index] {
        const int selected = ValidIndex(index);
        if (selected == itemIndex_)
            return;
        itemIndex_ = selected;
        if (OnSelectItem)
            OnSelectItem(this);
    });
}
