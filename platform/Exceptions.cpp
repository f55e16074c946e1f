// Message formatting for the platform's exceptions.
#include "platform/Exceptions.h"

std::string FormatMessage1(const std::string& pattern, const std::string& argument) {
    const auto at = pattern.find("%s");
    if (at == std::string::npos)
        return pattern;
    return pattern.substr(0, at) + argument + pattern.substr(at + 2);
}
