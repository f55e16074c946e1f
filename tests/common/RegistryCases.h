// Raw registry values and what the registry accessor must make of them, on every registry alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/RegistryApi.h"

namespace registry_cases {

struct RawValue {
    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    bool operator==(const RawValue&) const = default;
};

inline RawValue Dword(std::uint32_t value) {
    return {reg::ValueType::Dword,
            {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
             std::uint8_t(value >> 24)}};
}

inline RawValue Binary(std::vector<std::uint8_t> bytes) {
    return {reg::ValueType::Binary, std::move(bytes)};
}

// "1" as the wide registry functions store it: UTF-16LE with its terminator.
inline RawValue StringOne() {
    return {reg::ValueType::String, {'1', 0, 0, 0}};
}

enum class ReadAs { Bool, Float, String };

// A value stored raw (or missing), read through the accessor. Without an error a Boolean read
// gives `boolResult`, a float read gives back exactly the stored eight bytes, and a string read
// (with a buffer of kStringCapacity bytes) gives `textResult`.
struct ReadCase {
    const char* name;  // the case's name in test output
    std::optional<RawValue> stored;
    ReadAs read;
    std::optional<std::string> error;
    bool boolResult = false;
    std::string textResult = {};
};

inline const std::string kBoolName = "Card";
inline const std::string kFloatName = "InetTime";
inline const std::string kStringName = "Tariff";
inline constexpr std::size_t kStringCapacity = 12;

inline const std::string& NameRead(ReadAs read) {
    return read == ReadAs::Bool ? kBoolName : read == ReadAs::Float ? kFloatName : kStringName;
}

inline RawValue Utf16(reg::ValueType type, std::vector<std::uint8_t> bytes) {
    return {type, std::move(bytes)};
}

inline std::string InvalidType(const std::string& name) {
    return "Invalid data type for '" + name + "'";
}
inline std::string GetDataFailed(const std::string& name) {
    return "Failed to get data for '" + name + "'";
}
inline std::string SetDataFailed(const std::string& name) {
    return "Failed to set data for '" + name + "'";
}

inline std::vector<ReadCase> ReadCases() {
    const std::vector<std::uint8_t> zeros(8, 0);
    return {
        // ReadBool: a REG_DWORD of four bytes, true when it is not 0.
        {"DwordZeroIsFalse", Dword(0), ReadAs::Bool, std::nullopt, false},
        {"DwordOneIsTrue", Dword(1), ReadAs::Bool, std::nullopt, true},
        {"DwordTwoIsTrue", Dword(2), ReadAs::Bool, std::nullopt, true},
        {"StringOneIsNoBool", StringOne(), ReadAs::Bool, InvalidType(kBoolName)},
        {"FourBinaryBytesAreNoBool", Binary({1, 0, 0, 0}), ReadAs::Bool, InvalidType(kBoolName)},
        {"EightBytesDoNotFitTheBoolBuffer", Binary(zeros), ReadAs::Bool, GetDataFailed(kBoolName)},
        {"MissingBool", std::nullopt, ReadAs::Bool, GetDataFailed(kBoolName)},
        // ReadFloat: a REG_BINARY of exactly eight bytes, whatever they are.
        {"EightZeroBytes", Binary(zeros), ReadAs::Float, std::nullopt},
        {"AnyEightBytes", Binary({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}), ReadAs::Float,
         std::nullopt},
        {"EightBytesOfOnes", Binary(std::vector<std::uint8_t>(8, 0xFF)), ReadAs::Float,
         std::nullopt},
        {"NoBinaryBytes", Binary({}), ReadAs::Float, InvalidType(kFloatName)},
        {"FourBinaryBytes", Binary({0, 0, 0, 0}), ReadAs::Float, InvalidType(kFloatName)},
        {"SevenBinaryBytes", Binary(std::vector<std::uint8_t>(7, 0)), ReadAs::Float,
         InvalidType(kFloatName)},
        {"NineBinaryBytes", Binary(std::vector<std::uint8_t>(9, 0)), ReadAs::Float,
         GetDataFailed(kFloatName)},
        {"TwelveBinaryBytes", Binary(std::vector<std::uint8_t>(12, 0)), ReadAs::Float,
         GetDataFailed(kFloatName)},
        {"DwordIsNoFloat", Dword(1), ReadAs::Float, InvalidType(kFloatName)},
        {"StringIsNoFloat", StringOne(), ReadAs::Float, InvalidType(kFloatName)},
        {"EightBytesOfTypeNoneAreNoFloat", RawValue{reg::ValueType::None, zeros}, ReadAs::Float,
         InvalidType(kFloatName)},
        {"MissingFloat", std::nullopt, ReadAs::Float, GetDataFailed(kFloatName)},
        // ReadString: REG_SZ or REG_EXPAND_SZ, UTF-16LE that fits the buffer, up to its first
        // zero character.
        {"CyrillicText",
         Utf16(reg::ValueType::String, {0x40, 0x04, 0x43, 0x04, 0x31, 0x04, '.', 0, 0, 0}),
         ReadAs::String, std::nullopt, false, "руб."},
        {"ExpandableText", Utf16(reg::ValueType::ExpandString, {'1', 0, '/', 0, '1', 0, 0, 0}),
         ReadAs::String, std::nullopt, false, "1/1"},
        {"TextWithoutTerminator", Utf16(reg::ValueType::String, {'6', 0, '0', 0}), ReadAs::String,
         std::nullopt, false, "60"},
        {"TextEndsAtItsFirstZero", Utf16(reg::ValueType::String, {'A', 0, 0, 0, 'B', 0, 0, 0}),
         ReadAs::String, std::nullopt, false, "A"},
        {"EmptyText", Utf16(reg::ValueType::String, {0, 0}), ReadAs::String, std::nullopt},
        {"TextFillingTheBuffer",
         Utf16(reg::ValueType::String, {'1', 0, '2', 0, '3', 0, '4', 0, '5', 0, 0, 0}),
         ReadAs::String, std::nullopt, false, "12345"},
        {"TextBeyondTheBuffer",
         Utf16(reg::ValueType::String, {'1', 0, '2', 0, '3', 0, '4', 0, '5', 0, '6', 0, 0, 0}),
         ReadAs::String, GetDataFailed(kStringName)},
        {"OddTextBytes", Utf16(reg::ValueType::String, {'A', 0, 0}), ReadAs::String,
         InvalidType(kStringName)},
        {"DwordIsNoText", Dword(1), ReadAs::String, InvalidType(kStringName)},
        {"BinaryIsNoText", Binary({'A', 0, 0, 0}), ReadAs::String, InvalidType(kStringName)},
        {"MultiStringIsNoText", Utf16(reg::ValueType::MultiString, {'A', 0, 0, 0, 0, 0}),
         ReadAs::String, InvalidType(kStringName)},
        {"MissingText", std::nullopt, ReadAs::String, GetDataFailed(kStringName)},
    };
}

// Every type that a value can have, and sizes on both sides of the read buffers.
inline constexpr reg::ValueType kEveryType[] = {
    reg::ValueType::None,   reg::ValueType::String, reg::ValueType::ExpandString,
    reg::ValueType::Binary, reg::ValueType::Dword,  reg::ValueType::MultiString,
    reg::ValueType::Qword};
inline constexpr std::size_t kAwkwardSizes[] = {0, 4, 7, 9, 12};

// What a read makes of a stored value of this type and size that is not the read's own: data
// larger than the read's buffer (4 bytes for a Boolean, 8 for a float) cannot be fetched; data
// that fits but is not a REG_DWORD (Boolean) or a REG_BINARY of exactly 8 bytes (float) is of an
// invalid type. Nothing for a value that the read accepts.
inline std::optional<std::string> BadValueMessage(ReadAs read, const std::string& name,
                                                  reg::ValueType type, std::size_t size) {
    const std::size_t buffer = read == ReadAs::Bool ? 4 : 8;
    if (size > buffer)
        return GetDataFailed(name);
    const bool accepted = read == ReadAs::Bool ? type == reg::ValueType::Dword
                                               : type == reg::ValueType::Binary && size == buffer;
    if (accepted)
        return std::nullopt;
    return InvalidType(name);
}

// What the accessor's writes leave in the registry, byte for byte.
struct WriteCase {
    const char* name;
    enum class Op { Bool, Float, String } op;
    bool flag = false;
    double number = 0;
    std::string text;
    RawValue expected;
};

inline std::vector<WriteCase> WriteCases() {
    using Op = WriteCase::Op;
    return {
        {"BoolTrue", Op::Bool, true, 0, {}, Dword(1)},
        {"BoolFalse", Op::Bool, false, 0, {}, Dword(0)},
        {"FloatZero", Op::Float, false, 0.0, {}, Binary(std::vector<std::uint8_t>(8, 0))},
        // 1.5 is 0x3FF8000000000000, stored little-endian.
        {"FloatOneAndAHalf", Op::Float, false, 1.5, {}, Binary({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"FloatNegativeZero", Op::Float, false, -0.0, {}, Binary({0, 0, 0, 0, 0, 0, 0, 0x80})},
        {"EmptyString", Op::String, false, 0, "", RawValue{reg::ValueType::String, {0, 0}}},
        {"AutostartCommandLine", Op::String, false, 0, "\"C:\\S.exe\" /hide",
         RawValue{reg::ValueType::String,
                  {'"', 0, 'C', 0, ':', 0, '\\', 0, 'S', 0, '.', 0, 'e', 0, 'x', 0, 'e', 0,
                   '"', 0, ' ', 0, '/', 0, 'h',  0, 'i', 0, 'd', 0, 'e', 0, 0,   0}}},
        {"CyrillicString", Op::String, false, 0, "Путь",
         RawValue{reg::ValueType::String, {0x1F, 0x04, 0x43, 0x04, 0x42, 0x04, 0x4C, 0x04, 0, 0}}},
    };
}

}  // namespace registry_cases
