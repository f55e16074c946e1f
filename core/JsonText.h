// JSON for the command line's machine-readable outputs: strings escaped, objects member by member.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// `text` (UTF-8) as a JSON string with its quotes: the quote, the backslash and every control
// character escaped, other characters kept as UTF-8; a byte that is not well-formed UTF-8
// becomes U+FFFD, so that the output is always valid JSON.
std::string JsonString(const std::string& text);

// One JSON object, its members in the order added.
class JsonObject {
  public:
    JsonObject& Add(const std::string& name, const std::string& text);
    JsonObject& Add(const std::string& name, const char* text);
    JsonObject& Add(const std::string& name, std::int64_t number);
    // A member whose value is already JSON: an object, an array, null.
    JsonObject& AddJson(const std::string& name, const std::string& json);
    // The object on one line: {"name":value,...}
    std::string Text() const;

  private:
    std::vector<std::pair<std::string, std::string>> members_;  // name and the value as JSON
};
