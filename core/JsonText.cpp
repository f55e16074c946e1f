// JSON strings and objects: escaping and member order.
#include "core/JsonText.h"

#include "platform/Utf.h"

std::string JsonString(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = DecodeUtf8(text, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (cp < 0x20) {
                    out += "\\u00";
                    out += kHex[cp >> 4];
                    out += kHex[cp & 0xF];
                } else {
                    AppendUtf8(out, cp);
                }
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::Add(const std::string& name, const std::string& text) {
    members_.emplace_back(name, JsonString(text));
    return *this;
}

JsonObject& JsonObject::Add(const std::string& name, const char* text) {
    return Add(name, std::string(text));
}

JsonObject& JsonObject::Add(const std::string& name, std::int64_t number) {
    members_.emplace_back(name, std::to_string(number));
    return *this;
}

JsonObject& JsonObject::AddJson(const std::string& name, const std::string& json) {
    members_.emplace_back(name, json);
    return *this;
}

std::string JsonObject::Text() const {
    std::string out = "{";
    for (const auto& [name, value] : members_) {
        if (out.size() > 1)
            out += ",";
        out += JsonString(name) + ":" + value;
    }
    return out + "}";
}
