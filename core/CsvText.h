// CSV as a spreadsheet in a Russian locale reads it: ";" between cells, CRLF line ends, cells
// quoted by RFC 4180 where needed, and no cell that a spreadsheet could take for a formula.
#pragma once

#include <string>
#include <vector>

// The byte order mark that tells a spreadsheet the text is UTF-8.
inline constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// One cell. A plain number ("17", "-5", "1.5", "1,5") stays as it is; any other text that begins
// with a character that starts a formula or a command ("=", "+", "-", "@", a tab, a carriage
// return) gets an apostrophe before it, so that it stays text; a cell holding ";", a quote or a
// line break is quoted, its quotes doubled.
std::string CsvField(const std::string& value);
// The cells as one line, with its CRLF.
std::string CsvRow(const std::vector<std::string>& values);
