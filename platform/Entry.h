// The program's two entries, which the backend's process entry calls.
#pragma once

#include <optional>

// The program itself, once the platform is ready; returns the process exit code.
int ProgramMain();

// The command that the command line asks for, run before the program's main block and before
// any window system is touched: its exit code. Nothing when the program is to start as usual.
std::optional<int> ProgramCommand();
