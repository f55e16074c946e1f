// The headless backend's control peer: there is no window to mirror the toolkit's state into, so
// every call of a control peer does nothing; the peers of controls that keep a record of their
// own build on it.
#pragma once

#include <string>

#include "platform/Peers.h"

class HeadlessControlPeer : public ControlPeer {
  public:
    void SetBounds(int, int, int, int) override {}
    void SetVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    void SetEnabled(bool) override {}
    void SetFocus() override {}
    void SetChecked(bool) override {}
    void SetFont(const TFont&) override {}
    void SetTime(int) override {}
    void SetPicture(IconHandle) override {}
    int TextWidth(const std::string&, const TFont&) override { return 0; }
};
