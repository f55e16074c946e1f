// The combo box's peer: a drop-down list combo box, whose chosen item the toolkit follows.
#include <algorithm>

#include "platform/ComboBox.h"
#include "platform/InputPeers.h"
#include "platform/win32/ControlWindow.h"
#include "platform/win32/WideText.h"

namespace {

// Items the open list shows before it scrolls.
constexpr int kListItems = 8;

class Win32ComboBoxPeer : public Win32ControlPeer, public ComboBoxPeer {
  public:
    explicit Win32ComboBoxPeer(TComboBox& box)
        : Win32ControlPeer(box, {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL}), box_(box) {
        SetItems(box.Items(), box.ItemIndex());
        SetBounds(box.Left(), box.Top(), box.Width(), box.Height());
    }

    // The window of a combo box also holds its open list: the control's height is the field's,
    // and the list's comes below it.
    void SetBounds(int left, int top, int width, int height) override {
        const auto itemHeight = static_cast<int>(SendMessageW(Window(), CB_GETITEMHEIGHT, 0, 0));
        Win32ControlPeer::SetBounds(left, top, width,
                                    height + kListItems * std::max(itemHeight, 1) + 2);
    }

    void SetItems(const std::vector<std::string>& items, int itemIndex) override {
        if (Window() == nullptr)
            return;
        SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items)
            SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        SetItemIndex(itemIndex);
    }

    void SetItemIndex(int itemIndex) override {
        if (Window() != nullptr)
            SendMessageW(Window(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex), 0);
    }

    // An open list closes on Esc, and the dialog under it stays.
    bool TakesKey(WPARAM virtualKey) const override {
        return virtualKey == VK_ESCAPE && SendMessageW(Window(), CB_GETDROPPEDSTATE, 0, 0) != 0;
    }

    // Whatever the list did (an item chosen, the choice cancelled), the toolkit takes what the
    // field shows now. Moving through the open list is no choice yet: that is made as the list
    // closes, as with a list that draws itself.
    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_COMMAND)
            return Win32ControlPeer::Reflected(message, wParam, lParam, result);
        switch (HIWORD(wParam)) {
            case CBN_SELCHANGE:
                if (SendMessageW(Window(), CB_GETDROPPEDSTATE, 0, 0) != 0) {
                    result = 0;
                    return true;
                }
                [[fallthrough]];
            case CBN_SELENDOK:
            case CBN_SELENDCANCEL:
            case CBN_CLOSEUP:
                box_.UserSelect(static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0)));
                result = 0;
                return true;
            default:
                return false;
        }
    }

  private:
    TComboBox& box_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakeComboBoxPeer(TComboBox& box) {
    return std::make_unique<Win32ComboBoxPeer>(box);
}
