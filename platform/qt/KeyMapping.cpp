// Qt's keys and modifiers in the toolkit's terms: its keys and the shift state.
#include "platform/qt/KeyMapping.h"

namespace {

// The keys that a dialog uses besides those the toolkit tells apart.
constexpr int kOtherKeys[] = {
    Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Space,  Qt::Key_PageUp,
    Qt::Key_PageDown,  Qt::Key_End,    Qt::Key_Home,   Qt::Key_Left,   Qt::Key_Up,
    Qt::Key_Right,     Qt::Key_Down,   Qt::Key_Insert, Qt::Key_Delete,
};

}  // namespace

std::optional<TKey> KeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return TKey::Tab;
        case Qt::Key_Escape:
            return TKey::Escape;
        case Qt::Key_F4:
            return TKey::F4;
        default:
            break;
    }
    for (const int key : kOtherKeys) {
        if (key == qtKey)
            return TKey::Other;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24))
        return TKey::Other;
    return std::nullopt;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= ssCtrl;
    if (buttons.testFlag(Qt::LeftButton))
        shift |= ssLeft;
    if (buttons.testFlag(Qt::RightButton))
        shift |= ssRight;
    if (buttons.testFlag(Qt::MiddleButton))
        shift |= ssMiddle;
    return shift;
}
