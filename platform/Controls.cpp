// Control state and semantics, mirrored into the backend's peer when there is one.
#include "platform/Controls.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"

TControl::TControl(TWinControl* parent, ControlKind kind, int left, int top, int width, int height,
                   std::string caption)
    : parent_(parent),
      kind_(kind),
      left_(left),
      top_(top),
      width_(width),
      height_(height),
      caption_(std::move(caption)) {
    if (parent_ != nullptr)
        parent_->children_.push_back(this);
}

TControl::~TControl() {
    peer_.reset();
    if (parent_ != nullptr) {
        if (TForm* form = OwnerForm(); form != nullptr && form->ActiveControl == this)
            form->ActiveControl = nullptr;
        std::erase(parent_->children_, this);
    }
}

TForm* TControl::OwnerForm() {
    TControl* control = this;
    while (control->parent_ != nullptr)
        control = control->parent_;
    return dynamic_cast<TForm*>(control);
}

void TControl::Notify(ControlProperty property) {
    if (peer_)
        peer_->Changed(property);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(ControlProperty::Bounds);
}

void TControl::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    Notify(ControlProperty::Visible);
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    Notify(ControlProperty::Enabled);
}

void TControl::SetCaption(const std::string& value) {
    if (value == caption_)
        return;
    caption_ = value;
    Notify(ControlProperty::Caption);
}

void TControl::SetFont(const TFont& value) {
    parentFont_ = false;
    if (value.Color == font_.Color && value.Underline == font_.Underline)
        return;
    font_ = value;
    Notify(ControlProperty::Font);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::UserClick() {
    Application.Dispatch([this] { Click(); });
}

void TControl::UserMouseEnter() {
    Application.Dispatch([this] {
        if (OnMouseEnter)
            OnMouseEnter(this);
    });
}

void TControl::UserMouseLeave() {
    Application.Dispatch([this] {
        if (OnMouseLeave)
            OnMouseLeave(this);
    });
}

void TWinControl::SetFocus() {
    if (TForm* form = OwnerForm())
        form->ActiveControl = this;
    if (Peer() != nullptr)
        Peer()->SetFocus();
}

bool TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
    Application.Dispatch([&] {
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
    });
    return key != 0;
}

void TCheckBox::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    Notify(ControlProperty::Checked);
    Click();
}

void TCheckBox::UserClick() {
    Application.Dispatch([this] { SetChecked(!checked_); });
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    Notify(ControlProperty::Checked);
    if (!value)
        return;
    for (TControl* sibling : Parent()->Controls()) {
        auto* radio = dynamic_cast<TRadioButton*>(sibling);
        if (radio != nullptr && radio != this)
            radio->SetChecked(false);
    }
    Click();
}

void TRadioButton::UserClick() {
    Application.Dispatch([this] { SetChecked(true); });
}

TDateTime TDateTimePicker::Time() const {
    return seconds_ / 86400.0;
}

void TDateTimePicker::SetTime(TDateTime value) {
    const int seconds = static_cast<int>(MillisecondsOfDay(value) / 1000);
    if (seconds == seconds_)
        return;
    seconds_ = seconds;
    Notify(ControlProperty::Time);
}

void TDateTimePicker::UserSetSecondsOfDay(int seconds) {
    seconds_ = std::clamp(seconds, 0, 86399);
}

void TImage::SetIcon(IconHandle icon) {
    icon_ = icon;
    Notify(ControlProperty::Picture);
}
