// The paint box's peer: a widget that the program's handler paints with a QPainter, and that
// reports the pointer and carries the texts that assistive tools read.
#include <QEnterEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

#include "platform/InputPeers.h"
#include "platform/PaintBox.h"
#include "platform/qt/ControlPeer.h"
#include "platform/qt/QtCanvas.h"

namespace {

TPoint PointOf(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

class PaintBoxWidget : public QWidget {
  public:
    PaintBoxWidget(TPaintBox& box, QWidget* parent) : QWidget(parent), box_(box) {
        setMouseTracking(true);
        // Every pixel is painted each time: Qt need not clear the area first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        bool painted = false;
        {
            QPainter painter(this);
            painter.fillRect(rect(), palette().color(QPalette::Window));
            QtCanvas canvas(painter);
            painted = box_.UserPaint(canvas);
        }
        // A message box opened within the paint event would have this widget painted again
        // inside it: the error is reported once the event is over.
        if (!painted)
            QMetaObject::invokeMethod(
                this, [this] { box_.ReportPaintError(); }, Qt::QueuedConnection);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QWidget::mouseMoveEvent(event);
        box_.UserMouseMove(PointOf(*event));
    }
    void mousePressEvent(QMouseEvent* event) override {
        QWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
            box_.UserMouseDown(PointOf(*event));
    }
    void enterEvent(QEnterEvent* event) override {
        QWidget::enterEvent(event);
        box_.UserMouseEnter();
    }
    void leaveEvent(QEvent* event) override {
        QWidget::leaveEvent(event);
        box_.UserMouseLeave();
    }

  private:
    TPaintBox& box_;
};

class QtPaintBoxPeer : public QtControlPeer, public PaintBoxPeer {
  public:
    explicit QtPaintBoxPeer(TPaintBox& box)
        : QtControlPeer(box, new PaintBoxWidget(box, WidgetOf(*box.Parent()))) {
        SetAccessibleText(box.AccessibleName(), box.AccessibleDescription());
    }

    void Invalidate() override {
        if (Widget() != nullptr)
            Widget()->update();
    }

    void SetAccessibleText(const std::string& name, const std::string& description) override {
        if (Widget() == nullptr)
            return;
        Widget()->setAccessibleName(QString::fromStdString(name));
        Widget()->setAccessibleDescription(QString::fromStdString(description));
    }
};

}  // namespace

std::unique_ptr<ControlPeer> MakePaintBoxPeer(TPaintBox& box) {
    return std::make_unique<QtPaintBoxPeer>(box);
}
