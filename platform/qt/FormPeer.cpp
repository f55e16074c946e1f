// Form peers: a top-level widget per form with the form's geometry, title and frame buttons.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPeers.h"

namespace {

// The window system's close request (the frame's close button, its Alt+F4) is the form's
// to answer: the widget itself never closes.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm& form) : form_(form) {}

  protected:
    // A disabled form (behind a modal one) takes no requests, as a disabled window takes no
    // input. A window manager keeps Alt+F4 for itself and sends a close request instead; with
    // Alt still held, the request is that key, and it goes the key's way: through the focused
    // control's key handler first, which may use it for something else.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (!isEnabled())
            return;
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        if (held.testFlag(Qt::AltModifier)) {
            const TShiftState shift = ShiftStateOf(held, QGuiApplication::mouseButtons());
            Application.Dispatch([&] { form_.UserKeyDown(VK_F4_KEY, shift); });
        } else {
            form_.UserCloseRequest();
        }
    }

  private:
    TForm& form_;
};

// A dialog frame that cannot be resized; the title bar's close button (and the window menu)
// only where the form asks for a system menu.
Qt::WindowFlags FormFlags(const TForm& form) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.SystemMenu())
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

class QtFormPeer : public FormPeer, public QtWidgetPeer {
  public:
    QtFormPeer(QtBackend& backend, TForm& form);
    ~QtFormPeer() override;

    void Changed(ControlProperty property) override;
    void SetFocus() override;
    WindowHandle Handle() override { return reinterpret_cast<WindowHandle>(widget_.data()); }
    void BringToFront() override;
    bool RunModalLoop() override;
    QWidget* Widget() const override { return widget_; }

  private:
    void ApplyBounds();

    QtBackend& backend_;
    TForm& form_;
    QPointer<QWidget> widget_;
};

QtFormPeer::QtFormPeer(QtBackend& backend, TForm& form)
    : backend_(backend), form_(form), widget_(new FormWidget(form)) {
    widget_->setWindowFlags(FormFlags(form));
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(&form_)));
    widget_->setWindowTitle(QString::fromStdString(form.Caption()));
    widget_->setFont(FormFont(false));
    widget_->setEnabled(form.Enabled());
    ApplyBounds();
    backend_.FormCreated(widget_, form_);
}

QtFormPeer::~QtFormPeer() {
    backend_.FormDestroyed(form_);
    if (widget_ == nullptr)
        return;
    widget_->setProperty(kControlProperty, QVariant());
    widget_->blockSignals(true);
    delete widget_.data();
}

// The toolkit's bounds are the outer ones; the window manager draws its frame around the
// widget, and FrameSize tells the toolkit how much of the outer size that frame takes.
void QtFormPeer::ApplyBounds() {
    const TPoint frame = backend_.FrameSize(form_);
    widget_->move(form_.Left(), form_.Top());
    widget_->setFixedSize(form_.Width() - frame.x, form_.Height() - frame.y);
}

void QtFormPeer::Changed(ControlProperty property) {
    if (widget_ == nullptr)
        return;
    switch (property) {
        case ControlProperty::Bounds:
            ApplyBounds();
            break;
        case ControlProperty::Visible:
            if (form_.Visible()) {
                widget_->show();
                BringToFront();
            } else {
                widget_->hide();
            }
            break;
        case ControlProperty::Caption:
            widget_->setWindowTitle(QString::fromStdString(form_.Caption()));
            break;
        case ControlProperty::Enabled:
            widget_->setEnabled(form_.Enabled());
            break;
        case ControlProperty::Checked:
        case ControlProperty::Font:
        case ControlProperty::Time:
        case ControlProperty::Picture:
            break;
    }
}

void QtFormPeer::SetFocus() {
    if (widget_ != nullptr && widget_->isVisible())
        widget_->setFocus(Qt::OtherFocusReason);
}

void QtFormPeer::BringToFront() {
    if (widget_ == nullptr || !widget_->isVisible())
        return;
    widget_->raise();
    widget_->activateWindow();
}

bool QtFormPeer::RunModalLoop() {
    backend_.RunModalLoop(form_);
    return true;
}

}  // namespace

std::unique_ptr<FormPeer> MakeFormPeer(QtBackend& backend, TForm& form) {
    return std::make_unique<QtFormPeer>(backend, form);
}
