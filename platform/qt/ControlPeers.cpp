// Control peers: a widget per control that mirrors its state and reports the user's input.
#include <qdrawutil.h>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "platform/Application.h"
#include "platform/Backend.h"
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

// A time field whose section under a click is selected, as a date-and-time picker selects the
// field the user clicks: typed digits then replace it. Without the selection two-digit fields
// ("HH") refuse every typed digit, since a third digit never fits.
class TimeField : public QTimeEdit {
  public:
    explicit TimeField(QWidget* parent) : QTimeEdit(parent) {
        lineEdit()->installEventFilter(this);
    }

  protected:
    // The clicks land on the field's line edit; the section is selected once the click has
    // placed the cursor.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool leftRelease = event->type() == QEvent::MouseButtonRelease &&
                                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (watched == lineEdit() && leftRelease) {
            QMetaObject::invokeMethod(
                this, [this] { setSelectedSection(currentSection()); }, Qt::QueuedConnection);
        }
        return QTimeEdit::eventFilter(watched, event);
    }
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

QColor ColorOf(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

class QtControlPeer : public ControlPeer, public QtWidgetPeer {
  public:
    explicit QtControlPeer(TControl& control);
    ~QtControlPeer() override;

    void Changed(ControlProperty property) override;
    void SetFocus() override;
    QWidget* Widget() const override { return widget_; }

  private:
    QWidget* CreateWidget(QWidget* parent);
    bool SizesToText() const { return control_.Kind() == ControlKind::Label && !control_.WordWrap; }
    int TextWidth() const;
    void ApplyBounds();
    void ApplyFont();
    void ApplyCaption();
    void ApplyChecked();
    void ApplyTime();

    TControl& control_;
    // A parent's widget takes its children with it; whichever goes first, none is freed twice.
    QPointer<QWidget> widget_;
    bool settingTime_ = false;
    bool applyingChecked_ = false;  // the toolkit's state, not the user's act
};

QtControlPeer::QtControlPeer(TControl& control) : control_(control) {
    widget_ = CreateWidget(WidgetOf(*control.Parent()));
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&control_)));
    const auto* win = dynamic_cast<const TWinControl*>(&control);
    const bool container =
        control.Kind() == ControlKind::GroupBox || control.Kind() == ControlKind::Panel;
    widget_->setFocusPolicy(win != nullptr && win->TabStop() && !container ? Qt::StrongFocus
                                                                           : Qt::NoFocus);
    widget_->setEnabled(control.Enabled());
    if (control.Cursor == TCursor::crHandPoint)
        widget_->setCursor(Qt::PointingHandCursor);
    ApplyFont();
    ApplyCaption();
    ApplyChecked();
    if (control.Kind() == ControlKind::DateTimePicker)
        ApplyTime();
    ApplyBounds();
    widget_->setVisible(control.Visible());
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
                ApplyChecked();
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
                ApplyChecked();
            });
            return radio;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(parent);
        case ControlKind::Panel:
            return new BevelPanel(parent);
        case ControlKind::DateTimePicker: {
            auto* edit = new TimeField(parent);
            edit->setDisplayFormat(TimeEditFormat(Platform().CurrentTimeFormat()));
            QObject::connect(edit, &QTimeEdit::timeChanged, edit, [this](QTime time) {
                if (settingTime_ || !time.isValid())
                    return;
                auto& picker = static_cast<TDateTimePicker&>(control_);
                Application.Dispatch(
                    [&] { picker.UserSetSecondsOfDay(time.msecsSinceStartOfDay() / 1000); });
            });
            return edit;
        }
        case ControlKind::Image:
            return new IconWidget(static_cast<const TImage&>(control_), parent);
        case ControlKind::Form:
            break;
    }
    return new QWidget(parent);
}

// Labels size themselves to their one-line text, as the platform's labels do, so that a longer
// text is never cut off at the width it had at design. A few pixels of slack keep the last
// character whole, as on Windows.
int QtControlPeer::TextWidth() const {
    constexpr int kSlack = 4;
    const QFontMetrics metrics(widget_->font());
    return metrics.horizontalAdvance(QString::fromStdString(control_.Caption())) + kSlack;
}

void QtControlPeer::ApplyBounds() {
    const int width = SizesToText() ? TextWidth() : control_.Width();
    const QRect bounds(control_.Left(), control_.Top(), width, control_.Height());
    if (widget_->geometry() != bounds)
        widget_->setGeometry(bounds);
}

void QtControlPeer::ApplyFont() {
    widget_->setFont(FormFont(control_.Font().Underline));
    if (control_.ParentFont())
        return;
    // A system colour (top bit set) is the desktop's own text colour.
    const TColor color = control_.Font().Color;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText,
                     (color & 0x80000000u) != 0
                         ? QGuiApplication::palette().color(QPalette::WindowText)
                         : ColorOf(color));
    widget_->setPalette(palette);
}

void QtControlPeer::ApplyCaption() {
    const QString text = QString::fromStdString(control_.Caption());
    if (auto* label = qobject_cast<QLabel*>(widget_.data())) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget_.data())) {
        group->setTitle(text);
    }
}

void QtControlPeer::ApplyChecked() {
    bool checked = false;
    if (auto* box = dynamic_cast<TCheckBox*>(&control_)) {
        checked = box->Checked();
    } else if (auto* radio = dynamic_cast<TRadioButton*>(&control_)) {
        checked = radio->Checked();
    } else {
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget_.data());
    if (button == nullptr || button->isChecked() == checked)
        return;
    applyingChecked_ = true;
    // An auto-exclusive button refuses to be unchecked while it is its group's checked one.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(exclusive && checked);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
    applyingChecked_ = false;
}

void QtControlPeer::ApplyTime() {
    auto* edit = qobject_cast<QTimeEdit*>(widget_.data());
    const auto& picker = static_cast<const TDateTimePicker&>(control_);
    settingTime_ = true;
    edit->setTime(QTime::fromMSecsSinceStartOfDay(picker.SecondsOfDay() * 1000));
    settingTime_ = false;
}

void QtControlPeer::Changed(ControlProperty property) {
    if (widget_ == nullptr)
        return;
    switch (property) {
        case ControlProperty::Bounds:
            ApplyBounds();
            break;
        case ControlProperty::Visible:
            widget_->setVisible(control_.Visible());
            break;
        case ControlProperty::Caption:
            ApplyCaption();
            if (SizesToText())
                ApplyBounds();
            break;
        case ControlProperty::Checked:
            ApplyChecked();
            break;
        case ControlProperty::Font:
            ApplyFont();
            if (SizesToText())
                ApplyBounds();
            break;
        case ControlProperty::Time:
            ApplyTime();
            break;
        case ControlProperty::Picture:
            widget_->update();
            break;
        case ControlProperty::Enabled:
            widget_->setEnabled(control_.Enabled());
            break;
    }
}

// Focus goes to a widget only while its window is on screen; a hidden form gets its active
// control's focus when it is next shown.
void QtControlPeer::SetFocus() {
    if (widget_ != nullptr && widget_->window()->isVisible())
        widget_->setFocus(Qt::OtherFocusReason);
}

}  // namespace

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

std::unique_ptr<ControlPeer> MakeControlPeer(TControl& control) {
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
