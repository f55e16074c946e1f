// TComboBox: a drop-down list to choose one item from; the user cannot type an item of their own.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

class TComboBox : public TWinControl {
  public:
    TComboBox(TWinControl* parent, int left, int top, int width, int height)
        : TWinControl(parent, ControlKind::ComboBox, left, top, width, height) {}

    const std::vector<std::string>& Items() const { return items_; }
    // A new list keeps the chosen item where it holds the same text (the first such item);
    // otherwise none is chosen.
    void SetItems(std::vector<std::string> items);

    // The chosen item, or -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // From -1 to the last item; another index raises EListError.
    void SetItemIndex(int index);
    // The chosen item's text; empty when none is chosen.
    std::string Text() const;

    // The user chose another item; the program's own choices do not run it.
    TNotifyEvent OnChange;

    // The user chose an item (backend); -1 when the list shows none.
    void UserSelect(int index);

  private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};
