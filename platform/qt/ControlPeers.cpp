// Control peers: a widget per control that mirrors its state and reports the user's input.
#include "platform/qt/ControlPeer.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "platform/ComboBox.h"
#include "platform/Dispatcher.h"
#include "platform/Edit.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/SessionApi.h"
#include "platform/qt/DateTimeFields.h"
#include "platform/qt/QtPeers.h"

namespace {

// Every label takes the mouse, so that links get clicks, hovering and their cursor.
class LabelWidget : public QLabel {
  public:
    LabelWidget(TControl& control, QWidget* parent) : QLabel(parent), control_(control) {}

  protected:
    void enterEvent(QEnterEvent* event) override {
        QLabel::enterEvent(event);
        control_.UserMouseEnter();
    }
    void leaveEvent(QEvent* event) override {
        QLabel::leaveEvent(event);
        control_.UserMouseLeave();
    }
    // A click is a press and a release of the left button over the label.
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            control_.UserClick();
    }

  private:
    TControl& control_;
    bool pressed_ = false;
};

// A container in the window colour: the outer ring raised, the inner one lowered, each one pixel
// of highlight and shadow.
class BevelPanel : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
    }
};

// The picture: the icon drawn at the control's size.
class IconWidget : public QWidget {
  public:
    IconWidget(const TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.Icon() == 0)
            return;
        QPainter painter(this);
        IconOf(image_.Icon()).paint(&painter, rect());
    }

  private:
    const TImage& image_;
};

// The time field's format from the user's time items: hours, minutes and seconds.
QString TimeEditFormat(const TimeFormat& format) {
    QString hours = format.clock24 ? "H" : "h";
    if (format.leadingZero)
        hours += hours;
    QString separator = QString::fromStdString(format.separator);
    // Letters in the separator would be read as format items.
    separator = "'" + separator.replace("'", "''") + "'";
    QString text = hours + separator + "mm" + separator + "ss";
    if (!format.clock24)
        text = format.designatorFirst ? "AP " + text : text + " AP";
    return text;
}

}  // namespace

QtControlPeer::QtControlPeer(TControl& control) : control_(control) {
    Attach(CreateWidget(WidgetOf(*control.Parent())));
}

QtControlPeer::QtControlPeer(TControl& control, QWidget* widget) : control_(control) {
    Attach(widget);
}

void QtControlPeer::Attach(QWidget* widget) {
    widget_ = widget;
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control_)));
    const auto* win = dynamic_cast<const TWinControl*>(&control_);
    const bool container =
        control_.Kind() == ControlKind::GroupBox || control_.Kind() == ControlKind::Panel;
    widget_->setFocusPolicy(win != nullptr && win->TabStop() && !container ? Qt::StrongFocus
                                                                           : Qt::NoFocus);
    if (win != nullptr && !win->AccessibleName.empty())
        widget_->setAccessibleName(QString::fromStdString(win->AccessibleName));
    widget_->setEnabled(control_.Enabled());
    if (control_.Cursor == TCursor::crHandPoint)
        widget_->setCursor(Qt::PointingHandCursor);
    SetFont(control_.Font());
    SetCaption(control_.Caption());
    SetChecked(CheckedState());
    if (const auto* picker = dynamic_cast<const TDateTimePicker*>(&control_))
        SetTime(picker->SecondsOfDay());
    SetBounds(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    widget_->setVisible(control_.Visible());
}

// The widget no longer names the control nor reports to it while it goes (focus moves and
// the like during its deletion).
QtControlPeer::~QtControlPeer() {
    if (widget_ == nullptr)
        return;
    widget_->setProperty(kControlProperty, QVariant());
    widget_->blockSignals(true);
    delete widget_.data();
}

QWidget* QtControlPeer::CreateWidget(QWidget* parent) {
    switch (control_.Kind()) {
        case ControlKind::Label: {
            auto* label = new LabelWidget(control_, parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(control_.WordWrap);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(parent);
            QObject::connect(button, &QPushButton::clicked, button,
                             [this] { control_.UserClick(); });
            return button;
        }
        // The toolkit decides the state: after the user's change the button shows what it
        // decided. Every change by the user counts, whether made by a click, the space bar or
        // an assistive tool's toggle (which changes the state without a click).
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(parent);
            QObject::connect(box, &QCheckBox::toggled, box, [this] {
                if (applyingChecked_)
                    return;
                control_.UserClick();
                SetChecked(CheckedState());
            });
            return box;
        }
        // Left auto-exclusive, so that it is a radio button to the user and to assistive tools;
        // only its being checked is the user's act, its siblings follow the toolkit.
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(parent);
            QObject::connect(radio, &QRadioButton::toggled, radio, [this](bool checked) {
                if (applyingChecked_ || !checked)
                    return;
                control_.UserClick();
                SetChecked(CheckedState());
            });
            return radio;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(parent);
        case ControlKind::Panel:
            return new BevelPanel(parent);
        case ControlKind::DateTimePicker: {
            auto* edit = new TimeField(parent);
            edit->setDisplayFormat(TimeEditFormat(PlatformSession().CurrentTimeFormat()));
            QObject::connect(edit, &QTimeEdit::timeChanged, edit, [this](QTime time) {
                if (settingTime_ || !time.isValid())
                    return;
                auto& picker = static_cast<TDateTimePicker&>(control_);
                EventDispatcher.Dispatch(
                    [&] { picker.UserSetSecondsOfDay(time.msecsSinceStartOfDay() / 1000); });
            });
            return edit;
        }
        case ControlKind::Image:
            return new IconWidget(static_cast<const TImage&>(control_), parent);
        // Peers of their own make their widgets.
        case ControlKind::PaintBox:
        case ControlKind::ComboBox:
        case ControlKind::Edit:
        case ControlKind::ListView:
        case ControlKind::PageControl:
        case ControlKind::TabSheet:
        case ControlKind::Form:
            break;
    }
    return new QWidget(parent);
}

int QtControlPeer::TextWidth(const std::string& text, const TFont& font) {
    const QFontMetrics metrics(FormFont(font.Underline));
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

void QtControlPeer::SetBounds(int left, int top, int width, int height) {
    const QRect bounds(left, top, width, height);
    if (widget_ != nullptr && widget_->geometry() != bounds)
        widget_->setGeometry(bounds);
}

void QtControlPeer::SetVisible(bool visible) {
    if (widget_ != nullptr)
        widget_->setVisible(visible);
}

void QtControlPeer::SetEnabled(bool enabled) {
    if (widget_ != nullptr)
        widget_->setEnabled(enabled);
}

// A label or button in the font as set, with the colour where it is not the form's own.
void QtControlPeer::SetFont(const TFont& font) {
    if (widget_ == nullptr)
        return;
    widget_->setFont(FormFont(font.Underline));
    if (control_.ParentFont())
        return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, ColorOf(font.Color));
    widget_->setPalette(palette);
}

void QtControlPeer::SetCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    if (auto* label = qobject_cast<QLabel*>(widget_.data())) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget_.data())) {
        group->setTitle(text);
    }
}

bool QtControlPeer::CheckedState() const {
    if (const auto* box = dynamic_cast<const TCheckBox*>(&control_))
        return box->Checked();
    if (const auto* radio = dynamic_cast<const TRadioButton*>(&control_))
        return radio->Checked();
    return false;
}

void QtControlPeer::SetChecked(bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(widget_.data());
    if (button == nullptr || !button->isCheckable() || button->isChecked() == checked)
        return;
    applyingChecked_ = true;
    // An auto-exclusive button refuses to be unchecked while it is its group's checked one.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(exclusive && checked);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
    applyingChecked_ = false;
}

void QtControlPeer::SetTime(int secondsOfDay) {
    auto* edit = qobject_cast<QTimeEdit*>(widget_.data());
    if (edit == nullptr)
        return;
    settingTime_ = true;
    edit->setTime(QTime::fromMSecsSinceStartOfDay(secondsOfDay * 1000));
    settingTime_ = false;
}

// The picture is drawn from the control's state whenever the widget paints.
void QtControlPeer::SetPicture(IconHandle) {
    if (widget_ != nullptr)
        widget_->update();
}

// Focus goes to a widget only while its window is on screen; a hidden form gets its active
// control's focus when it is next shown.
void QtControlPeer::SetFocus() {
    if (widget_ != nullptr && widget_->window()->isVisible())
        widget_->setFocus(Qt::OtherFocusReason);
}

QWidget* WidgetOf(const TControl& control) {
    const auto* peer = dynamic_cast<const QtWidgetPeer*>(control.Peer());
    return peer == nullptr ? nullptr : peer->Widget();
}

TControl* ControlOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant control = widget->property(kControlProperty);
        if (control.isValid())
            return static_cast<TControl*>(control.value<void*>());
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

QColor ColorOf(TColor color) {
    switch (color.system) {
        case TSystemColor::WindowText:
            return QGuiApplication::palette().color(QPalette::WindowText);
        case TSystemColor::BtnFace:
            return QGuiApplication::palette().color(QPalette::Button);
        case TSystemColor::None:
            break;
    }
    return QColor(color.red, color.green, color.blue);
}

Qt::Alignment AlignmentOf(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify:
            return Qt::AlignRight;
        case TAlignment::taCenter:
            return Qt::AlignHCenter;
        case TAlignment::taLeftJustify:
            break;
    }
    return Qt::AlignLeft;
}

std::unique_ptr<ControlPeer> MakeControlPeer(TControl& control) {
    switch (control.Kind()) {
        case ControlKind::PaintBox:
            return MakePaintBoxPeer(static_cast<TPaintBox&>(control));
        case ControlKind::ComboBox:
            return MakeComboBoxPeer(static_cast<TComboBox&>(control));
        case ControlKind::Edit:
            return MakeEditPeer(static_cast<TEdit&>(control));
        case ControlKind::DateTimePicker: {
            auto& picker = static_cast<TDateTimePicker&>(control);
            if (picker.FieldKind() == TDateTimeKind::dtkDate)
                return MakeDateFieldPeer(picker);
            break;
        }
        case ControlKind::ListView:
            return MakeListViewPeer(static_cast<TListView&>(control));
        case ControlKind::PageControl:
            return MakePageControlPeer(static_cast<TPageControl&>(control));
        case ControlKind::TabSheet:
            return MakeTabSheetPeer(static_cast<TTabSheet&>(control));
        default:
            break;
    }
    return std::make_unique<QtControlPeer>(control);
}

// The layouts were drawn for a narrow face: in DejaVu Sans the main window's card hint takes six
// lines where it has room for four; the condensed cut fits them all.
QFont FormFont(bool underline) {
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), font.family()});
    font.setPixelSize(11);
    font.setUnderline(underline);
    return font;
}
