// TComboBox: its items, the chosen one and the user's choices.
#include "platform/ComboBox.h"

#include <algorithm>

#include "platform/Dispatcher.h"
#include "platform/Exceptions.h"
#include "platform/InputPeers.h"

void TComboBox::SetItems(std::vector<std::string> items) {
    int kept = -1;
    if (itemIndex_ >= 0) {
        const auto same = std::find(items.begin(), items.end(), items_[itemIndex_]);
        if (same != items.end())
            kept = static_cast<int>(same - items.begin());
    }
    items_ = std::move(items);
    itemIndex_ = kept;
    if (auto* peer = dynamic_cast<ComboBoxPeer*>(OwnPeer()))
        peer->SetItems(items_, itemIndex_);
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()))
        throw EListError(FormatMessage1(SListIndexError, std::to_string(index)));
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    if (auto* peer = dynamic_cast<ComboBoxPeer*>(OwnPeer()))
        peer->SetItemIndex(index);
}

std::string TComboBox::Text() const {
    return itemIndex_ < 0 ? std::string() : items_[itemIndex_];
}

void TComboBox::UserSelect(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()) || index == itemIndex_)
        return;
    itemIndex_ = index;
    EventDispatcher.Dispatch([this] {
        if (OnChange)
            OnChange(this);
    });
}
