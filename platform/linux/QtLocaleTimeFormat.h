// The time items of the user's locale (LC_TIME) as Qt reads them.
#pragma once

#include "platform/Types.h"

class QLocale;

// The items of the locale's short time format: hours "HH"/"H"/"hh"/"h", a designator
// ("AP"/"ap"/"A"/"a"/"aP"/"Ap") and where it stands, the text between hours and minutes,
// and the designators as that format shows them.
TimeFormat TimeFormatOf(const QLocale& locale);

// The items of QLocale::system(), read once and again after a locale change.
class QtLocaleTimeFormat {
  public:
    TimeFormat Current();
    // Called on a QEvent::LocaleChange.
    void Forget() { valid_ = false; }

  private:
    bool valid_ = false;
    TimeFormat cached_;
};
