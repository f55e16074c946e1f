// Texts at the Windows boundary: the program's UTF-8 to wide strings and back.
#pragma once

#include <string>

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);
std::string Narrow(const wchar_t* text);
