// Control state and semantics, mirrored into the backend's peer when there is one.
#include "platform/Controls.h"

#include <algorithm>
#include <cmath>

#include "platform/CalendarDate.h"
#include "platform/DateTime.h"
#include "platform/Dispatcher.h"
#include "platform/Exceptions.h"
#include "platform/InputPeers.h"

TControl::TControl(TWinControl* parent, ControlKind kind, int left, int top, int width, int height,
                   std::string caption)
    : parent_(parent),
      ownerForm_(parent == nullptr ? nullptr : parent->OwnerForm()),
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
        std::erase(parent_->children_, this);
        parent_->ChildGone(*this);
    }
}

void TControl::AttachPeer(std::unique_ptr<ControlPeer> peer) {
    peer_ = std::move(peer);
    if (SizesToText())
        ApplyBounds();
    if (peer_)
        PeerAttached();
}

// A label of a hidden form is placed and measured only when the form is shown: nobody sees it
// before, and measuring text is the costliest thing a label does.
void TControl::ApplyBounds() {
    if (peer_ && SizesToText()) {
        fitPending_ = true;
        if (FormShown())
            FitShownText();
    } else if (WindowPeer* peer = Peer()) {
        peer->SetBounds(left_, top_, width_, height_);
    }
}

bool TControl::FormShown() const {
    const TControl* form = this;
    while (form->Parent() != nullptr)
        form = form->Parent();
    return form->Visible();
}

// A few pixels of slack keep the last character whole where a substituted font draws wider
// than it measures.
void TControl::FitShownText() {
    constexpr int kTextSlack = 4;
    if (!fitPending_ || !peer_)
        return;
    fitPending_ = false;
    peer_->SetBounds(left_, top_, peer_->TextWidth(caption_, font_) + kTextSlack, height_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
}

void TControl::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    if (WindowPeer* peer = Peer())
        peer->SetVisible(value);
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    if (WindowPeer* peer = Peer())
        peer->SetEnabled(value);
}

void TControl::SetCaption(const std::string& value) {
    if (value == caption_)
        return;
    caption_ = value;
    if (WindowPeer* peer = Peer())
        peer->SetCaption(value);
    if (SizesToText())
        ApplyBounds();
}

void TControl::SetFont(const TFont& value) {
    parentFont_ = false;
    if (value.Color == font_.Color && value.Underline == font_.Underline)
        return;
    font_ = value;
    if (peer_)
        peer_->SetFont(value);
    if (SizesToText())
        ApplyBounds();
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::UserClick() {
    EventDispatcher.Dispatch([this] { Click(); });
}

void TControl::UserMouseEnter() {
    EventDispatcher.Dispatch([this] {
        if (OnMouseEnter)
            OnMouseEnter(this);
    });
}

void TControl::UserMouseLeave() {
    EventDispatcher.Dispatch([this] {
        if (OnMouseLeave)
            OnMouseLeave(this);
    });
}

void TWinControl::SetFocus() {
    if (Parent() != nullptr)
        Parent()->ChildFocused(*this);
    if (Peer() != nullptr)
        Peer()->SetFocus();
}

TWinControl* TWinControl::FocusedControl() const {
    return Parent() != nullptr ? Parent()->FocusedControl() : nullptr;
}

void TWinControl::ChildFocused(TWinControl& control) {
    if (Parent() != nullptr)
        Parent()->ChildFocused(control);
}

void TWinControl::ChildGone(TControl& control) {
    if (Parent() != nullptr)
        Parent()->ChildGone(control);
}

bool TButton::KeyDown(TKey& key, TShiftState shift) {
    EventDispatcher.Dispatch([&] {
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
    });
    return key != TKey::None;
}

void TCheckBox::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    if (OwnPeer() != nullptr)
        OwnPeer()->SetChecked(value);
    Click();
}

void TCheckBox::UserClick() {
    EventDispatcher.Dispatch([this] { SetChecked(!checked_); });
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    if (OwnPeer() != nullptr)
        OwnPeer()->SetChecked(value);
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
    EventDispatcher.Dispatch([this] { SetChecked(true); });
}

const int TDateTimePicker::kFirstDay = DayNumberOf({1752, 9, 14});
const int TDateTimePicker::kLastDay = DayNumberOf({9999, 12, 31});

TDateTimePicker::TDateTimePicker(TWinControl* parent, int left, int top, int width, int height,
                                 TDateTimeKind kind)
    : TWinControl(parent, ControlKind::DateTimePicker, left, top, width, height),
      fieldKind_(kind),
      dayNumber_(std::clamp(TodayDayNumber(), kFirstDay, kLastDay)) {}

TDateTime TDateTimePicker::Time() const {
    return seconds_ / 86400.0;
}

void TDateTimePicker::SetTime(TDateTime value) {
    const int seconds = static_cast<int>(MillisecondsOfDay(value) / 1000);
    if (seconds == seconds_)
        return;
    seconds_ = seconds;
    if (OwnPeer() != nullptr)
        OwnPeer()->SetTime(seconds);
}

void TDateTimePicker::SetDate(TDateTime value) {
    if (std::isnan(value))
        throw EConvertError(SInvalidDate);
    // Compared as a number first: a day far outside the range does not fit in an int.
    const int day = static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(kFirstDay),
                                                static_cast<double>(kLastDay)));
    if (day == dayNumber_)
        return;
    dayNumber_ = day;
    if (auto* peer = dynamic_cast<DateFieldPeer*>(OwnPeer()))
        peer->SetDay(day);
}

void TDateTimePicker::UserSetSecondsOfDay(int seconds) {
    seconds = std::clamp(seconds, 0, 86399);
    if (seconds == seconds_)
        return;
    seconds_ = seconds;
    Changed();
}

void TDateTimePicker::UserSetDayNumber(int dayNumber) {
    dayNumber = std::clamp(dayNumber, kFirstDay, kLastDay);
    if (dayNumber == dayNumber_)
        return;
    dayNumber_ = dayNumber;
    Changed();
}

void TDateTimePicker::Changed() {
    EventDispatcher.Dispatch([this] {
        if (OnChange)
            OnChange(this);
    });
}

void TImage::SetIcon(IconHandle icon) {
    icon_ = icon;
    if (OwnPeer() != nullptr)
        OwnPeer()->SetPicture(icon);
}
