// The order in which Tab moves the focus through the controls inside a container.
#include "platform/TabOrder.h"

#include <algorithm>

namespace {

// A group of radio buttons is one stop, entered at its checked button.
bool SkippedRadioButton(const TWinControl& control) {
    const auto* radio = dynamic_cast<const TRadioButton*>(&control);
    if (radio == nullptr || radio->Checked())
        return false;
    for (const TControl* sibling : radio->Parent()->Controls()) {
        const auto* other = dynamic_cast<const TRadioButton*>(sibling);
        if (other != nullptr && other->Checked())
            return true;
    }
    return false;
}

bool HoldsStopsOnly(const TWinControl& control) {
    switch (control.Kind()) {
        case ControlKind::Panel:
        case ControlKind::GroupBox:
        case ControlKind::TabSheet:
            return true;
        default:
            return false;
    }
}

void CollectTabStops(TWinControl& parent, std::vector<TWinControl*>& out) {
    std::vector<TWinControl*> children;
    for (TControl* child : parent.Controls()) {
        auto* win = dynamic_cast<TWinControl*>(child);
        if (win != nullptr && win->TabStop() && win->Visible() && win->Enabled() &&
            !SkippedRadioButton(*win))
            children.push_back(win);
    }
    std::stable_sort(
        children.begin(), children.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (TWinControl* child : children) {
        if (!HoldsStopsOnly(*child))
            out.push_back(child);
        if (HoldsStopsOnly(*child) || child->Kind() == ControlKind::PageControl)
            CollectTabStops(*child, out);
    }
}

}  // namespace

std::vector<TWinControl*> TabStopsIn(TWinControl& container) {
    std::vector<TWinControl*> out;
    CollectTabStops(container, out);
    return out;
}
