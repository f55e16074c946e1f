// The headless backend's list view: it keeps what the toolkit showed in it, and the tests act
// on it as the user would on a real one. Texts measure as the recording canvas measures them in
// the forms' font, 6 pixels a character, with 6 pixels of margin on either side.
#pragma once

#include <string>
#include <vector>

#include "platform/ListView.h"
#include "platform/headless/HeadlessControlPeer.h"

class HeadlessListView : public HeadlessControlPeer, public ListViewPeer {
  public:
    explicit HeadlessListView(TListView& control);

    // --- what the toolkit showed ---
    std::vector<TListColumn> columns;
    std::vector<int> widths;
    std::vector<TListItem> items;
    int selected = -1;
    int top = 0;  // the first row seen; a test scrolls by setting it

    // --- the user ---
    // Clicks a row (-1: the empty space below the rows), as the list view reports it.
    void UserSelect(int index);

    // --- the peer ---
    void SetColumns(const std::vector<TListColumn>& value) override;
    void SetColumnWidths(const std::vector<int>& value) override { widths = value; }
    int HeaderTextWidth(const std::string& text) override { return TextWidth(text); }
    int CellTextWidth(const std::string& text) override { return TextWidth(text); }
    // A border of 2 pixels on either side and a scroll bar of 17.
    int FrameWidth() override { return 21; }
    static int TextWidth(const std::string& text);
    void SetItems(const std::vector<TListItem>& before, const std::vector<TListItem>& after,
                  int itemIndex, int topIndex) override;
    void SetItemIndex(int index) override { selected = index; }
    int TopIndex() override { return top; }

  private:
    TListView& control_;
};

// The headless list view that shows `control`; the control's form must have its handle.
HeadlessListView& ShownListView(const TListView& control);
