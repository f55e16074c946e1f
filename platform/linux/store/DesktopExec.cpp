// Exec quoting: the argument rules (quotes, the four escaped characters, "%%" for "%") inside
// the string escapes of a desktop file's values ("\\", "\n", "\t", "\r", "\s").
#include "platform/linux/store/DesktopExec.h"

#include <cstring>

namespace {

// Characters that oblige an argument to be quoted.
constexpr const char* kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that are escaped with a backslash inside a quoted argument.
constexpr const char* kEscapedInQuotes = "\"`$\\";

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string QuotedArgument(const std::string& argument, bool alwaysQuote) {
    const bool quote =
        alwaysQuote || argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    std::string out = quote ? "\"" : "";
    for (const char c : argument) {
        if (c == '%') {
            out += "%%";
            continue;
        }
        if (quote && std::strchr(kEscapedInQuotes, c) != nullptr)
            out += '\\';
        out += c;
    }
    if (quote)
        out += '"';
    return out;
}

// The string escapes of a value, applied after the quoting.
std::string EscapedValue(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UnescapedValue(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\';
                out += value[i];
        }
    }
    return out;
}

std::string WithoutPercentEscapes(const std::string& argument) {
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        out += argument[i];
        if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%')
            ++i;
    }
    return out;
}

}  // namespace

std::optional<std::string> ExecValue(const std::vector<std::string>& arguments) {
    std::string command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        for (const char c : arguments[i]) {
            if (IsControl(c) && c != '\t' && c != '\n' && c != '\r')
                return std::nullopt;
        }
        if (i > 0)
            command += ' ';
        command += QuotedArgument(arguments[i], i == 0);
    }
    return EscapedValue(command);
}

std::optional<std::vector<std::string>> ExecArguments(const std::string& value) {
    const std::string command = UnescapedValue(value);
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < command.size() && command[i] == ' ')
            ++i;
        if (i == command.size())
            break;
        std::string argument;
        if (command[i] == '"') {
            for (++i; i < command.size() && command[i] != '"'; ++i) {
                if (command[i] == '\\' && i + 1 < command.size())
                    ++i;
                argument += command[i];
            }
            if (i == command.size())
                return std::nullopt;  // the quote is never closed
            ++i;
        } else {
            for (; i < command.size() && command[i] != ' '; ++i)
                argument += command[i];
        }
        arguments.push_back(WithoutPercentEscapes(argument));
    }
    return arguments;
}
