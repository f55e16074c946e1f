// The toolkit's controls: each keeps its own state and semantics; a backend peer mirrors it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class TWinControl;
class TForm;

using TColor = std::uint32_t;  // 0x00BBGGRR, or a system colour with the top bit set
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;

enum class TCursor { crDefault, crHandPoint };

struct TFont {
    TColor Color = clWindowText;
    bool Underline = false;
};

enum class ControlKind {
    Form,
    Label,
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Panel,
    DateTimePicker,
    Image
};
enum class ControlProperty { Bounds, Visible, Caption, Checked, Font, Time, Picture, Enabled };

// What a backend keeps for one control: it is told of every change of the control's state.
class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void Changed(ControlProperty property) = 0;
    virtual void SetFocus() = 0;
};

class TControl : public TObject {
  public:
    TControl(TWinControl* parent, ControlKind kind, int left, int top, int width, int height,
             std::string caption = {});
    ~TControl() override;

    ControlKind Kind() const { return kind_; }
    TWinControl* Parent() const { return parent_; }
    TForm* OwnerForm();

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

    // The backend attaches and detaches its mirror.
    ControlPeer* Peer() const { return peer_.get(); }
    void AttachPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }

  protected:
    void Notify(ControlProperty property);
    virtual void Click();

  private:
    TWinControl* parent_;
    ControlKind kind_;
    int left_, top_, width_, height_;
    bool visible_ = true;
    bool enabled_ = true;
    bool parentFont_ = true;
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
    void SetFocus();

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
    // Runs the key-down handler; false when the handler swallowed the key (set it to 0).
    bool KeyDown(std::uint16_t& key, TShiftState shift);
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

// A time-of-day field: it holds whole seconds within one day.
class TDateTimePicker : public TWinControl {
  public:
    TDateTimePicker(TWinControl* parent, int left, int top, int width, int height)
        : TWinControl(parent, ControlKind::DateTimePicker, left, top, width, height) {}
    // The shown time of day as a fraction of a day: at least 0, below 1.
    TDateTime Time() const;
    // Takes only the time of day of `value`.
    void SetTime(TDateTime value);
    int SecondsOfDay() const { return seconds_; }
    // The user edited the field (backend).
    void UserSetSecondsOfDay(int seconds);

  private:
    int seconds_ = 0;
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
