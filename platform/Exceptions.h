// The platform's exception classes: the base, the registry error, invalid operations, values
// that do not convert and list indexes out of range.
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

// A value that cannot stand for what it was given as.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
  public:
    using Exception::Exception;
};

inline constexpr const char* SInvalidDate = "Invalid argument to date encode";
inline constexpr const char* SListIndexError = "List index out of bounds (%s)";

// Fills the one %s of a message pattern.
std::string FormatMessage1(const std::string& pattern, const std::string& argument);
