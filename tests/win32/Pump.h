// The backend's windows on the test's own thread: what their messages posted to themselves do
// happens when the test lets the queue run.
#pragma once

#include <string>

#include "platform/win32/WinApi.h"

// Dispatches every message waiting for this thread's windows.
void Pump();

// Posts a left click at `point` of the window's client area and lets it happen.
void Click(HWND window, POINT point);

// The UTF-8 text of a list view's cell, read in this process.
std::string CellText(HWND list, int row, int column);
