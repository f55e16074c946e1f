// The control peer: a widget per control that mirrors its state and reports the user's input;
// controls with more to show build on it.
#pragma once

#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/qt/QtPeers.h"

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
    // A peer that makes its own widget, in the parent's widget.
    QtControlPeer(TControl& control, QWidget* widget);

  private:
    QWidget* CreateWidget(QWidget* parent);
    // The toolkit's state of a check box or radio button; false for other kinds.
    bool CheckedState() const;

    TControl& control_;
    // A parent's widget takes its children with it; whichever goes first, none is freed twice.
    QPointer<QWidget> widget_;
    bool settingTime_ = false;
    bool applyingChecked_ = false;  // the toolkit's state, not the user's act
};

// The peers of the controls that build on the plain one: the list view (ListViewWidget.cpp),
// the page control and its pages (PageControlWidget.cpp).
std::unique_ptr<ControlPeer> MakeListViewPeer(TListView& control);
std::unique_ptr<ControlPeer> MakePageControlPeer(TPageControl& control);
std::unique_ptr<ControlPeer> MakeTabSheetPeer(TTabSheet& control);
