// The program's entry, called by the backend's process entry once the platform is ready.
#pragma once

// Returns the process exit code.
int ProgramMain();
