// Qt's keys and modifiers in the toolkit's terms: virtual-key codes and the shift state.
#pragma once

#include <cstdint>
#include <optional>

#include <Qt>

#include "platform/Types.h"

// The virtual-key code of a Qt key, or nothing for keys the toolkit has no code for.
std::optional<std::uint16_t> VirtualKeyOf(int qtKey);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
