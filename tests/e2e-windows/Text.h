// The Windows API's UTF-16 strings as the UTF-8 strings that the tests compare.
#pragma once

#include <string>
#include <string_view>

namespace e2e {

std::string Utf8(std::wstring_view text);
std::wstring Wide(std::string_view text);

}  // namespace e2e
