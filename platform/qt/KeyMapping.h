// Qt's keys and modifiers in the toolkit's terms: its keys and the shift state.
#pragma once

#include <optional>

#include <Qt>

#include "platform/Types.h"

// The toolkit's key for a Qt key, or nothing for keys that the forms never see: modifiers and
// keys of no use in a dialog.
std::optional<TKey> KeyOf(int qtKey);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
