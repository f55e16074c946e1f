// Texts at the Windows boundary: the program's UTF-8 to wide strings and back.
#pragma once

#include <string>

std::wstring Wide(const std::string& text);
// The same into `out`, which keeps its storage when the text fits: for texts converted often.
void Wide(const std::string& text, std::wstring& out);
std::string Narrow(const std::wstring& text);
std::string Narrow(const wchar_t* text);
