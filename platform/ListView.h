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
    // The columns' widths on screen: each as at design, or as its header or its widest text
    // needs. Measured once the control is on screen, and again for each text that changes.
    const std::vector<int>& ColumnWidths() const { return widths_; }
    // The width that shows every column whole, without a sideways scroll bar.
    int FittingWidth() const;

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
    // The columns' widths changed on screen (a longer text, or the control just put on screen):
    // the form may make room for them.
    TNotifyEvent OnColumnWidths;

    // The user's selection as the backend reports it; runs through the dispatcher.
    void UserSelectItem(int index);

  protected:
    void PeerAttached() override;

  private:
    ListViewPeer* ListPeer() const { return dynamic_cast<ListViewPeer*>(OwnPeer()); }
    int ValidIndex(int index) const;
    // Measures every header and text again.
    void MeasureAll();
    // Measures the texts of the rows in `after` that differ from those in `before`.
    void MeasureChanged(const std::vector<TListItem>& before, const std::vector<TListItem>& after);
    // The widths from the measures, told to the peer when they changed.
    void ApplyWidths();

    std::vector<TListColumn> columns_;
    std::vector<int> widths_;
    std::vector<int> headerWidths_;             // by column; empty while not on screen
    std::vector<std::vector<int>> cellWidths_;  // by column, then by row
    std::vector<TListItem> items_;
    int itemIndex_ = -1;
};
