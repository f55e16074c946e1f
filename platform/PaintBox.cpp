// TPaintBox: painting through the program's handler, its errors, the pointer and the texts that
// assistive tools read.
#include "platform/PaintBox.h"

#include <utility>

#include "platform/Dispatcher.h"
#include "platform/InputPeers.h"

void TPaintBox::Invalidate() {
    if (auto* peer = dynamic_cast<PaintBoxPeer*>(OwnPeer()))
        peer->Invalidate();
}

void TPaintBox::SetAccessibleName(const std::string& value) {
    if (value == accessibleName_)
        return;
    accessibleName_ = value;
    SendAccessibleText();
}

void TPaintBox::SetAccessibleDescription(const std::string& value) {
    if (value == accessibleDescription_)
        return;
    accessibleDescription_ = value;
    SendAccessibleText();
}

void TPaintBox::SendAccessibleText() {
    if (auto* peer = dynamic_cast<PaintBoxPeer*>(OwnPeer()))
        peer->SetAccessibleText(accessibleName_, accessibleDescription_);
}

bool TPaintBox::UserPaint(PaintTarget& target) noexcept {
    paintError_ = nullptr;
    try {
        if (OnPaint) {
            TCanvas canvas(target);
            OnPaint(this, canvas);
        }
    } catch (...) {
        paintError_ = std::current_exception();
        return false;
    }
    paintErrorReported_ = false;
    return true;
}

namespace {

std::string TextOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

}  // namespace

void TPaintBox::ReportPaintError() {
    if (!paintError_)
        return;
    const std::exception_ptr error = std::exchange(paintError_, nullptr);
    const std::string text = TextOf(error);
    if (paintErrorReported_ && text == reportedPaintError_)
        return;
    paintErrorReported_ = true;
    reportedPaintError_ = text;
    EventDispatcher.Dispatch([&] { std::rethrow_exception(error); });
}

void TPaintBox::UserMouseDown(TPoint point) {
    EventDispatcher.Dispatch([&] {
        if (OnMouseDown)
            OnMouseDown(this, point);
    });
}

void TPaintBox::UserMouseMove(TPoint point) {
    EventDispatcher.Dispatch([&] {
        if (OnMouseMove)
            OnMouseMove(this, point);
    });
}
