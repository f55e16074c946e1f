// TEdit: the text, its limit, the read-only state and the user's changes.
#include "platform/Edit.h"

#include <algorithm>

#include "platform/Dispatcher.h"
#include "platform/InputPeers.h"
#include "platform/Utf.h"

namespace {

// The first `limit` characters of a UTF-8 text; all of it for no limit.
std::string CutToCharacters(const std::string& text, int limit) {
    if (limit <= 0)
        return text;
    std::size_t end = 0;
    for (int count = 0; count < limit && end < text.size(); ++count)
        DecodeUtf8(text, end);
    return text.substr(0, end);
}

}  // namespace

void TEdit::SetText(const std::string& value) {
    const std::string text = CutToCharacters(value, maxLength_);
    if (text == text_)
        return;
    text_ = text;
    if (auto* peer = dynamic_cast<EditPeer*>(OwnPeer()))
        peer->SetText(text_);
}

void TEdit::SetMaxLength(int value) {
    value = std::max(value, 0);
    if (value == maxLength_)
        return;
    maxLength_ = value;
    if (auto* peer = dynamic_cast<EditPeer*>(OwnPeer()))
        peer->SetMaxLength(value);
    SetText(text_);
}

void TEdit::SetReadOnly(bool value) {
    if (value == readOnly_)
        return;
    readOnly_ = value;
    if (auto* peer = dynamic_cast<EditPeer*>(OwnPeer()))
        peer->SetReadOnly(value);
}

void TEdit::SetFocus() {
    TWinControl::SetFocus();
    if (AutoSelect)
        SelectAll();
}

void TEdit::SelectAll() {
    if (auto* peer = dynamic_cast<EditPeer*>(OwnPeer()))
        peer->SelectAll();
}

void TEdit::UserSetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    EventDispatcher.Dispatch([this] {
        if (OnChange)
            OnChange(this);
    });
}
