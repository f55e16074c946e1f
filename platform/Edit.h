// TEdit: a one-line text field.
#pragma once

#include <string>

#include "platform/Controls.h"

class TEdit : public TWinControl {
  public:
    TEdit(TWinControl* parent, int left, int top, int width, int height)
        : TWinControl(parent, ControlKind::Edit, left, top, width, height) {}

    const std::string& Text() const { return text_; }
    // A text longer than MaxLength is cut to it.
    void SetText(const std::string& value);

    // The most characters the field holds; 0 for no limit. A lower limit cuts the text.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);

    // The user can select and copy the text but not change it.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);

    // Where the text stands in the field (numbers to the right); read when the field is made.
    TAlignment Alignment = TAlignment::taLeftJustify;
    // The focus that arrives by the keyboard or from the program selects the whole text, so
    // that typing replaces it; a click places the cursor instead.
    bool AutoSelect = true;

    // The user changed the text; the program's own changes do not run it.
    TNotifyEvent OnChange;

    void SetFocus() override;
    void SelectAll();

    // The user's text (backend).
    void UserSetText(const std::string& text);

  private:
    std::string text_;
    int maxLength_ = 0;
    bool readOnly_ = false;
};
