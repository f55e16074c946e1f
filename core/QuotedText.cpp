// Quoting a user's text for a message, with its control characters made visible.
#include "core/QuotedText.h"

std::string QuotedText(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string quoted = "«";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            quoted += "\\r";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\t')
            quoted += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            quoted += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            quoted += c;
    }
    return quoted + "»";
}
