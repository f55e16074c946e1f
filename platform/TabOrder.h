// The order in which Tab moves the focus through the controls inside a container.
#pragma once

#include <vector>

#include "platform/Controls.h"

// The controls inside `container` that take the focus, in tab order (depth first): panels,
// group boxes and pages hold stops, a page control is a stop (its tabs) followed by the stops
// of its shown page, and a group of radio buttons is one stop, at its checked button. Hidden
// and disabled controls and what they hold are left out.
std::vector<TWinControl*> TabStopsIn(TWinControl& container);
