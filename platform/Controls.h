// The toolkit's controls: each keeps its own state and semantics; a backend peer mirrors it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Peers.h"
#include "platform/Types.h"

class TWinControl;
class TForm;

enum class TCursor { crDefault, crHandPoint };

enum class ControlKind {
    Form,
    Label,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Panel,
    DateTimePicker,
    Image,
    ListView,
    PageControl,
    TabSheet,
    PaintBox,
    ComboBox,
    Edit
};

class TControl : public TObject {
  public:
    TControl(TWinControl* parent, ControlKind kind, int left, int top, int width, int height,
             std::string caption = {});
    ~TControl() override;

    ControlKind Kind() const { return kind_; }
    TWinControl* Parent() const { return parent_; }
    // The form that holds this control, or the form itself.
    TForm* OwnerForm() const { return ownerForm_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value);
    bool ParentFont() const { return parentFont_; }

    TCursor Cursor = TCursor::crDefault;
    bool WordWrap = false;
    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Events as the platform delivers them; each runs through the application's dispatcher.
    virtual void UserClick();
    void UserMouseEnter();
    void UserMouseLeave();

    // A label that fits its one-line text: it is as wide as the text, whatever width it had
    // at design, so that a longer text is never cut off.
    bool SizesToText() const { return kind_ == ControlKind::Label && !WordWrap; }

    // Its form is being shown: a label that fits its text and changed while the form was
    // hidden is placed and sized to its text now.
    void FitShownText();

    // The backend's mirror of the control.
    virtual WindowPeer* Peer() const { return peer_.get(); }
    void AttachPeer(std::unique_ptr<ControlPeer> peer);

  protected:
    virtual void Click();
    // A peer was attached: what the control learns from its backend can be learnt now.
    virtual void PeerAttached() {}
    // The control's own mirror; null for a form and for a control not yet on screen.
    ControlPeer* OwnPeer() const { return peer_.get(); }
    void BecomeForm(TForm* form) { ownerForm_ = form; }

  private:
    // Puts the bounds on screen; a label that fits its text gets the text's width, once its
    // form is shown.
    void ApplyBounds();
    bool FormShown() const;

    TWinControl* parent_;
    TForm* ownerForm_;
    ControlKind kind_;
    int left_, top_, width_, height_;
    bool visible_ = true;
    bool enabled_ = true;
    bool parentFont_ = true;
    bool fitPending_ = false;  // to be placed and sized to its text when its form is shown
    std::string caption_;
    TFont font_;
    std::unique_ptr<ControlPeer> peer_;
};

class TWinControl : public TControl {
  public:
    using TControl::TControl;
    const std::vector<TControl*>& Controls() const { return children_; }
    int TabOrder = -1;  // -1: takes no focus
    bool TabStop() const { return TabOrder >= 0; }
    // What assistive tools call a field that has no caption of its own: the label beside it.
    // Read when the control is put on screen.
    std::string AccessibleName;
    virtual void SetFocus();
    // The control of this one's form that has the focus, or null.
    virtual TWinControl* FocusedControl() const;

  protected:
    // A form keeps the control that has the focus; other containers pass the news up.
    virtual void ChildFocused(TWinControl& control);
    // A control below this one is being destroyed: nothing may point at it any more.
    virtual void ChildGone(TControl& control);

  private:
    friend class TControl;
    std::vector<TControl*> children_;
};

class TLabel : public TControl {
  public:
    TLabel(TWinControl* parent, int left, int top, int width, int height, std::string caption)
        : TControl(parent, ControlKind::Label, left, top, width, height, std::move(caption)) {}
};

class TButton : public TWinControl {
  public:
    TButton(TWinControl* parent, int left, int top, int width, int height, std::string caption)
        : TWinControl(parent, ControlKind::Button, left, top, width, height, std::move(caption)) {}
    bool Cancel = false;
    TKeyEvent OnKeyDown;
    // Runs the key-down handler; false when the handler swallowed the key (set it to None).
    bool KeyDown(TKey& key, TShiftState shift);
};

class TCheckBox : public TWinControl {
  public:
    TCheckBox(TWinControl* parent, int left, int top, int width, int height, std::string caption)
        : TWinControl(parent, ControlKind::CheckBox, left, top, width, height, std::move(caption)) {
    }
    bool Checked() const { return checked_; }
    // Runs OnClick only when the state changes.
    void SetChecked(bool value);
    void UserClick() override;

  private:
    bool checked_ = false;
};

class TRadioButton : public TWinControl {
  public:
    TRadioButton(TWinControl* parent, int left, int top, int width, int height, std::string caption)
        : TWinControl(parent, ControlKind::RadioButton, left, top, width, height,
                      std::move(caption)) {}
    bool Checked() const { return checked_; }
    // Checking an unchecked button unchecks its siblings and runs OnClick; nothing else does.
    void SetChecked(bool value);
    void UserClick() override;

  private:
    bool checked_ = false;
};

class TGroupBox : public TWinControl {
  public:
    TGroupBox(TWinControl* parent, int left, int top, int width, int height, std::string caption)
        : TWinControl(parent, ControlKind::GroupBox, left, top, width, height, std::move(caption)) {
    }
};

// A panel with a raised outer and a lowered inner bevel.
class TPanel : public TWinControl {
  public:
    TPanel(TWinControl* parent, int left, int top, int width, int height)
        : TWinControl(parent, ControlKind::Panel, left, top, width, height) {}
};

enum class TDateTimeKind : std::uint8_t { dtkDate, dtkTime };

// A date-and-time field of one kind. The time kind holds whole seconds within one day; the date
// kind holds a day from 14 September 1752 to 31 December 9999, today until the program sets one.
class TDateTimePicker : public TWinControl {
  public:
    TDateTimePicker(TWinControl* parent, int left, int top, int width, int height,
                    TDateTimeKind kind = TDateTimeKind::dtkTime);
    TDateTimeKind FieldKind() const { return fieldKind_; }

    // The shown time of day as a fraction of a day: at least 0, below 1.
    TDateTime Time() const;
    // Takes only the time of day of `value`.
    void SetTime(TDateTime value);
    int SecondsOfDay() const { return seconds_; }

    // The shown day as whole days since 30 December 1899.
    TDateTime Date() const { return dayNumber_; }
    // Takes the day of `value` (its whole days), brought into the field's range; a value that
    // is not a number raises EConvertError.
    void SetDate(TDateTime value);
    int DayNumber() const { return dayNumber_; }

    // The user changed the shown time or date.
    TNotifyEvent OnChange;

    // The user edited the field (backend).
    void UserSetSecondsOfDay(int seconds);
    void UserSetDayNumber(int dayNumber);

    static const int kFirstDay;  // 14 September 1752
    static const int kLastDay;   // 31 December 9999

  private:
    void Changed();
    TDateTimeKind fieldKind_;
    int seconds_ = 0;
    int dayNumber_;
};

class TImage : public TControl {
  public:
    TImage(TWinControl* parent, int left, int top, int width, int height)
        : TControl(parent, ControlKind::Image, left, top, width, height) {}
    IconHandle Icon() const { return icon_; }
    void SetIcon(IconHandle icon);

  private:
    IconHandle icon_ = 0;
};
