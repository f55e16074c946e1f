// Form peers: a top-level widget per form with the form's geometry, title and frame buttons.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "platform/Dispatcher.h"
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
            EventDispatcher.Dispatch([&] { form_.UserKeyDown(TKey::F4, shift); });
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

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    WindowHandle Handle() override { return reinterpret_cast<WindowHandle>(widget_.data()); }
    void BringToFront() override;
    bool RunModalLoop() override;
    QWidget* Widget() const override { return widget_; }

  private:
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
    SetBounds(form.Left(), form.Top(), form.Width(), form.Height());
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
void QtFormPeer::SetBounds(int left, int top, int width, int height) {
    if (widget_ == nullptr)
        return;
    const TPoint frame = backend_.FrameSize(form_);
    widget_->move(left, top);
    widget_->setFixedSize(width - frame.x, height - frame.y);
}

void QtFormPeer::SetVisible(bool visible) {
    if (widget_ == nullptr)
        return;
    if (visible) {
        widget_->show();
        BringToFront();
    } else {
        widget_->hide();
    }
}

void QtFormPeer::SetCaption(const std::string& caption) {
    if (widget_ != nullptr)
        widget_->setWindowTitle(QString::fromStdString(caption));
}

void QtFormPeer::SetEnabled(bool enabled) {
    if (widget_ != nullptr)
        widget_->setEnabled(enabled);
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
