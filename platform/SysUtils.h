// The mouse object and the command-line accessor the program reads.
#pragma once

#include <string>

#include "platform/Types.h"

class TMouse {
  public:
    // The cursor position in screen coordinates; raises the platform's error on failure.
    TPoint CursorPos() const;
};

extern TMouse Mouse;

// The command-line argument at `index`: 0 is the program path, 1 the first argument; empty
// when there is none.
std::string ParamStr(int index);
