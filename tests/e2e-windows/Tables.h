// The list views and tab controls of another process, read from outside as a screen reader
// reads them: column headers, the rows' texts, the selected row; tab captions, the selected tab.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

std::vector<std::string> ListViewColumns(HWND list);
std::vector<std::vector<std::string>> ListViewRows(HWND list);
// The selected row, or -1.
int ListViewSelectedRow(HWND list);
// The columns' widths in pixels.
std::vector<int> ListViewColumnWidths(HWND list);
// How wide the list view draws `text` in its own font, margins left out.
int ListViewTextWidth(HWND list, const std::string& text);

std::vector<std::string> TabCaptions(HWND tabs);
// The selected tab, or -1.
int SelectedTab(HWND tabs);

}  // namespace e2e
