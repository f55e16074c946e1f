// The platform's exception classes: the base, the registry error and invalid operations.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class ERegistryException : public Exception {
  public:
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
  public:
    using Exception::Exception;
};

// Fills the one %s of a message pattern.
std::string FormatMessage1(const std::string& pattern, const std::string& argument);
