// The autostart entry's command line.
#pragma once

#include <string>

// A double quote, the executable's full path, a double quote, a blank and "/hide".
std::string AutostartCommandLine();
