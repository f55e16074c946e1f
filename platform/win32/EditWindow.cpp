// The edit field's peer: a one-line edit control that scrolls its text sideways.
#include "platform/Edit.h"
#include "platform/InputPeers.h"
#include "platform/win32/ControlWindow.h"
#include "platform/win32/WideText.h"

namespace {

DWORD AlignmentStyle(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify:
            return ES_RIGHT;
        case TAlignment::taCenter:
            return ES_CENTER;
        case TAlignment::taLeftJustify:
            break;
    }
    return ES_LEFT;
}

class Win32EditPeer : public Win32ControlPeer, public EditPeer {
  public:
    explicit Win32EditPeer(TEdit& edit)
        : Win32ControlPeer(
              edit, {L"EDIT", ES_AUTOHSCROLL | AlignmentStyle(edit.Alignment), WS_EX_CLIENTEDGE}),
          edit_(edit) {
        SetMaxLength(edit.MaxLength());
        SetReadOnly(edit.ReadOnly());
        SetText(edit.Text());
    }

    void SetText(const std::string& text) override {
        if (Window() == nullptr)
            return;
        settingText_ = true;
        SetWindowTextW(Window(), Wide(text).c_str());
        settingText_ = false;
    }

    // Limit 0 lifts the edit control's own limit as far as it goes.
    void SetMaxLength(int length) override {
        if (Window() != nullptr)
            SendMessageW(Window(), EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
    }

    void SetReadOnly(bool readOnly) override {
        if (Window() != nullptr)
            SendMessageW(Window(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }

    void SelectAll() override {
        if (Window() != nullptr)
            SendMessageW(Window(), EM_SETSEL, 0, -1);
    }

    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_COMMAND)
            return Win32ControlPeer::Reflected(message, wParam, lParam, result);
        if (HIWORD(wParam) != EN_CHANGE || settingText_)
            return false;
        edit_.UserSetText(WindowText());
        result = 0;
        return true;
    }

  private:
    std::string WindowText() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(Window(), text.data(), static_cast<int>(text.size()))));
        return Narrow(text);
    }

    TEdit& edit_;
    bool settingText_ = false;  // the program's text, not the user's
};

}  // namespace

std::unique_ptr<ControlPeer> MakeEditPeer(TEdit& edit) {
    return std::make_unique<Win32EditPeer>(edit);
}
