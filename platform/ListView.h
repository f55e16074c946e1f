// TListView: a read-only table in report style: captioned columns, rows of texts and at most
// one selected row, which the user moves with the mouse and the keyboard.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "platform/ListItems.h"
#include "platform/ListViewPeer.h"

class TListView : public TWinControl {
  public:
    TListView(TWinControl* parent, int left, int top, int width, int height)
        : TWinControl(parent, ControlKind::ListView, left, top, width, height) {}

    const std::vector<TListColumn>& Columns() const { return columns_; }
    void SetColumns(std::vector<TListColumn> columns);

    const std::vector<TListItem>& Items() const { return items_; }
    // Replaces every row at once, as a table refreshed while it is watched: the selection and
    // the first row seen stay on the rows with the same keys. When the selected row is gone,
    // nothing is selected. Sorts nothing and runs no event.
    void SetItems(std::vector<TListItem> items);

    // The selected row, or -1.
    int ItemIndex() const { return itemIndex_; }
    // Selects a row from code and scrolls it into view; -1 or a row that does not exist selects
    // none. Runs no event: OnSelectItem is the user's.
    void SetItemIndex(int value);

    // The user selected another row, or none (ItemIndex tells which).
    TNotifyEvent OnSelectItem;

    // The user's selection as the backend reports it; runs through the dispatcher.
    void UserSelectItem(int index);

  private:
    ListViewPeer* ListPeer() const { return dynamic_cast<ListViewPeer*>(OwnPeer()); }
    int ValidIndex(int index) const;

    std::vector<TListColumn> columns_;
    std::vector<TListItem> items_;
    int itemIndex_ = -1;
};
