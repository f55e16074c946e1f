// The single-instance check that runs before the program's main block.
#pragma once

// True when another copy holds the instance mutex, or when the check failed.
extern bool PrevInstance;

void CheckPrevInstance();
