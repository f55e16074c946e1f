// The headless backend's list view: what the toolkit showed in it, and the user's clicks.
#include "platform/headless/HeadlessListView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Utf.h"

HeadlessListView::HeadlessListView(TListView& control)
    : columns(control.Columns()),
      widths(control.ColumnWidths()),
      items(control.Items()),
      selected(control.ItemIndex()),
      control_(control) {}

// A real list view keeps its scroll position within the rows it has.
void HeadlessListView::SetItems(const std::vector<TListItem>& before,
                                const std::vector<TListItem>& after, int itemIndex, int topIndex) {
    if (before != items)
        throw std::logic_error("the list view was told of rows other than those it shows");
    items = after;
    selected = itemIndex;
    top = std::clamp(topIndex, 0, std::max(0, static_cast<int>(items.size()) - 1));
}

void HeadlessListView::SetColumns(const std::vector<TListColumn>& value) {
    columns = value;
    widths = control_.ColumnWidths();
}

int HeadlessListView::TextWidth(const std::string& text) {
    constexpr int kCharacter = 6;
    constexpr int kMargins = 12;
    return static_cast<int>(Utf8Characters(text)) * kCharacter + kMargins;
}

void HeadlessListView::UserSelect(int index) {
    selected = index;
    control_.UserSelectItem(index);
}

HeadlessListView& ShownListView(const TListView& control) {
    auto* shown = dynamic_cast<HeadlessListView*>(control.Peer());
    if (shown == nullptr)
        throw std::logic_error("the list view is not on screen");
    return *shown;
}
