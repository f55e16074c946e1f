// REG_SZ data as the registry interface carries it (UTF-16LE with its terminator) and UTF-8 text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The text of data that is UTF-16LE with exactly one terminator, at its end, and that converts
// back to the very same bytes; nothing for any other data.
std::optional<std::string> RegStringText(const std::vector<std::uint8_t>& data);
// The data of a REG_SZ holding `text`, terminator included.
std::vector<std::uint8_t> RegStringData(const std::string& text);
