// The Qt backend's peers of forms, controls and menus, and what they share.
#pragma once

#include <memory>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QWidget>

#include "platform/Forms.h"

class QMenu;
class QtBackend;

// A peer with a real widget behind it; children find their parent's widget through it.
class QtWidgetPeer {
  public:
    virtual QWidget* Widget() const = 0;

  protected:
    ~QtWidgetPeer() = default;
};

// The widget of a control whose peer exists, or null.
QWidget* WidgetOf(const TControl& control);
// The control that a widget (or the nearest of its parents within its window) stands for.
TControl* ControlOf(const QWidget* widget);
// The widget property that names a peer's control.
inline constexpr const char* kControlProperty = "sekundarControl";

// The picture behind an icon handle that the backend handed out.
QIcon IconOf(IconHandle icon);

std::unique_ptr<FormPeer> MakeFormPeer(QtBackend& backend, TForm& form);
std::unique_ptr<ControlPeer> MakeControlPeer(TControl& control);
// The QMenu behind a menu peer of this backend.
QMenu* QMenuOf(MenuPeer& menu);

// The forms' font: the desktop's sans-serif face at the 11-pixel height that the layouts were
// drawn for.
QFont FormFont(bool underline);
// A toolkit colour: its red, green and blue, or the desktop palette's colour.
QColor ColorOf(TColor color);
// Where a text stands across its space.
Qt::Alignment AlignmentOf(TAlignment alignment);
