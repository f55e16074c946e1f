// QtCanvas: rectangles and straight lines as fills of whole pixels, without smoothing, so that
// bars keep sharp edges at any scale; texts smoothed as the desktop draws them.
#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QPen>

#include "platform/qt/QtPeers.h"

namespace {

QRect QRectOf(const TRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

int TextFlags(TAlignment alignment, TTextLayout layout) {
    int flags = Qt::TextSingleLine | Qt::TextDontClip | AlignmentOf(alignment).toInt();
    switch (layout) {
        case TTextLayout::tlTop:
            flags |= Qt::AlignTop;
            break;
        case TTextLayout::tlCenter:
            flags |= Qt::AlignVCenter;
            break;
        case TTextLayout::tlBottom:
            flags |= Qt::AlignBottom;
            break;
    }
    return flags;
}

}  // namespace

QFont CanvasQFont(const TCanvasFont& font) {
    QFont qfont = FormFont(false);
    qfont.setPixelSize(FontPixelHeight(font.Size));
    qfont.setBold(font.Bold);
    return qfont;
}

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::FillRect(const TRect& rect, TColor color) {
    painter_.fillRect(QRectOf(rect), ColorOf(color));
}

void QtCanvas::FrameRect(const TRect& rect, TColor color, int width) {
    for (const TRect& side : FrameSides(rect, width))
        FillRect(side, color);
}

// A pen's line lies on the pixels' edges, and without smoothing which pixels it covers depends
// on the scale: lines across and down are filled rectangles.
void QtCanvas::Line(TPoint from, TPoint to, TColor color, int width) {
    TRect straight;
    if (StraightLineRect(from, to, width, straight)) {
        FillRect(straight, color);
        return;
    }
    painter_.setPen(QPen(ColorOf(color), width, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
                    TAlignment alignment, TTextLayout layout) {
    painter_.setFont(CanvasQFont(font));
    painter_.setPen(ColorOf(font.Color));
    painter_.drawText(QRectOf(rect), TextFlags(alignment, layout), QString::fromStdString(text));
}

TPoint QtCanvas::TextExtent(const std::string& text, const TCanvasFont& font) {
    const QFontMetrics metrics(CanvasQFont(font), painter_.device());
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}
