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
    if (ListViewPeer* peer = ListPeer())
        peer->SetColumns(columns_);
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
    std::swap(items_, items);
    itemIndex_ = selected;
    if (peer != nullptr)
        peer->SetItems(items, items_, itemIndex_, topIndex);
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
