// One item of the user's default locale, as GetLocaleInfoW gives it.
#pragma once

#include <string>

#include "platform/win32/WinApi.h"

// The item's text; empty when the locale does not give it.
std::string LocaleItem(LCTYPE item);
