// The user's long time format items, read from the locale and kept until the settings change.
#pragma once

#include "platform/Types.h"

class LocaleTimeFormat {
  public:
    TimeFormat Current();
    // The system announced a change of settings: read the items again when next asked.
    void Invalidate() { valid_ = false; }

  private:
    TimeFormat cached_;
    bool valid_ = false;
};
