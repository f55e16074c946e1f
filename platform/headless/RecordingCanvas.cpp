// RecordingCanvas: drawing calls kept as they come, and the fixed measuring rule.
#include "platform/headless/RecordingCanvas.h"

#include "platform/Utf.h"

void RecordingCanvas::FillRect(const TRect& rect, TColor color) {
    CanvasCall call;
    call.op = CanvasCall::Op::FillRect;
    call.rect = rect;
    call.color = color;
    calls.push_back(call);
}

void RecordingCanvas::FrameRect(const TRect& rect, TColor color, int width) {
    CanvasCall call;
    call.op = CanvasCall::Op::FrameRect;
    call.rect = rect;
    call.color = color;
    call.width = width;
    calls.push_back(call);
}

void RecordingCanvas::Line(TPoint from, TPoint to, TColor color, int width) {
    CanvasCall call;
    call.op = CanvasCall::Op::Line;
    call.from = from;
    call.to = to;
    call.color = color;
    call.width = width;
    calls.push_back(call);
}

void RecordingCanvas::Text(const TRect& rect, const std::string& text, const TCanvasFont& font,
                           TAlignment alignment, TTextLayout layout) {
    CanvasCall call;
    call.op = CanvasCall::Op::Text;
    call.rect = rect;
    call.color = font.Color;
    call.text = text;
    call.font = font;
    call.alignment = alignment;
    call.layout = layout;
    calls.push_back(call);
}

TPoint RecordingCanvas::TextExtent(const std::string& text, const TCanvasFont& font) {
    const int height = FontPixelHeight(font.Size);
    const int characterWidth = (height + 1) / 2 + (font.Bold ? 1 : 0);
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters)
        DecodeUtf8(text, i);
    return {characters * characterWidth, height + 2};
}
