// TPaintBox: an area of a form that the program draws itself, on a canvas, whenever it is shown.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Controls.h"

using TPaintEvent = std::function<void(TObject* sender, TCanvas& canvas)>;
// A point of the control, in its own 96-dpi pixels.
using TPointEvent = std::function<void(TObject* sender, TPoint point)>;

class TPaintBox : public TControl {
  public:
    TPaintBox(TWinControl* parent, int left, int top, int width, int height)
        : TControl(parent, ControlKind::PaintBox, left, top, width, height) {}

    // Draws the box, which starts out in the form's colour.
    TPaintEvent OnPaint;
    // The left button went down over the box; the pointer moved over it.
    TPointEvent OnMouseDown;
    TPointEvent OnMouseMove;

    // Has the box painted again soon; nothing happens while it is not on screen.
    void Invalidate();

    // What assistive tools read for the box, say a chart's title and a summary of it.
    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleName(const std::string& value);
    void SetAccessibleDescription(const std::string& value);

    // The backend paints: runs OnPaint on the target. What the handler throws ends its drawing
    // and is kept for ReportPaintError, which the backend calls once it has finished painting,
    // where a message box may open; false then.
    bool UserPaint(PaintTarget& target) noexcept;
    // Reports what the last paint threw, through the dispatcher. The same error is reported once
    // and not again until a paint has succeeded: a box that cannot paint would otherwise report
    // again each time the report's box uncovers it.
    void ReportPaintError();

    void UserMouseDown(TPoint point);
    void UserMouseMove(TPoint point);

  private:
    void SendAccessibleText();
    std::string accessibleName_;
    std::string accessibleDescription_;
    std::exception_ptr paintError_;
    bool paintErrorReported_ = false;
    std::string reportedPaintError_;
};
