// The peer of a control with a widget of its own: what every kind of control shares, and what
// the kinds whose peers do more extend.
#pragma once

#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/qt/QtPeers.h"

class TComboBox;
class TDateTimePicker;
class TEdit;
class TListView;
class TPageControl;
class TPaintBox;
class TTabSheet;

class QtControlPeer : public ControlPeer, public QtWidgetPeer {
  public:
    explicit QtControlPeer(TControl& control);
    ~QtControlPeer() override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    void SetChecked(bool checked) override;
    void SetFont(const TFont& font) override;
    void SetTime(int secondsOfDay) override;
    void SetPicture(IconHandle icon) override;
    int TextWidth(const std::string& text, const TFont& font) override;
    QWidget* Widget() const override { return widget_; }

  protected:
    // A kind with a peer of its own makes the widget, a child of the parent control's widget.
    QtControlPeer(TControl& control, QWidget* widget);

  private:
    void Attach(QWidget* widget);
    QWidget* CreateWidget(QWidget* parent);
    // The toolkit's state of a check box or radio button; false for other kinds.
    bool CheckedState() const;

    TControl& control_;
    // A parent's widget takes its children with it; whichever goes first, none is freed twice.
    QPointer<QWidget> widget_;
    bool settingTime_ = false;
    bool applyingChecked_ = false;  // the toolkit's state, not the user's act
};

// The peers of the kinds with more to do, each in a file of its own: the paint box, the combo
// box, the edit field, the date field, the list view, the page control and its pages (the last
// two in PageControlWidget.cpp).
std::unique_ptr<ControlPeer> MakePaintBoxPeer(TPaintBox& box);
std::unique_ptr<ControlPeer> MakeComboBoxPeer(TComboBox& box);
std::unique_ptr<ControlPeer> MakeEditPeer(TEdit& edit);
std::unique_ptr<ControlPeer> MakeDateFieldPeer(TDateTimePicker& picker);
std::unique_ptr<ControlPeer> MakeListViewPeer(TListView& control);
std::unique_ptr<ControlPeer> MakePageControlPeer(TPageControl& control);
std::unique_ptr<ControlPeer> MakeTabSheetPeer(TTabSheet& control);
