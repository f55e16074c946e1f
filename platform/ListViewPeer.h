// What a backend's list view is told besides what every control's peer is: its columns, its
// rows and the selected row; and what it measures, so that each column fits its texts.
#pragma once

#include <string>
#include <vector>

#include "platform/ListItems.h"

class ListViewPeer {
  public:
    // New columns; the rows shown and the widths are the list view's current ones.
    virtual void SetColumns(const std::vector<TListColumn>& columns) = 0;
    // The columns' widths, in the order of the columns.
    virtual void SetColumnWidths(const std::vector<int>& widths) = 0;
    // What a column needs to show `text` whole in its header or in one of its cells, margins
    // included, in the list's font at the screen's scale.
    virtual int HeaderTextWidth(const std::string& text) = 0;
    virtual int CellTextWidth(const std::string& text) = 0;
    // What the list takes beside its columns: its border and the scroll bar down its side.
    virtual int FrameWidth() = 0;
    // The rows were replaced: `before` is what the peer shows now. It shows `after` without
    // redrawing what stays the same, selects `itemIndex` (-1: none) and scrolls so that row
    // `topIndex` is the first one seen.
    virtual void SetItems(const std::vector<TListItem>& before, const std::vector<TListItem>& after,
                          int itemIndex, int topIndex) = 0;
    // Selects a row (-1: none) and scrolls it into view.
    virtual void SetItemIndex(int index) = 0;
    // The first row seen, as the user has scrolled.
    virtual int TopIndex() = 0;

  protected:
    ~ListViewPeer() = default;
};
