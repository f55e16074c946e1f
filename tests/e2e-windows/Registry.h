// The machine registry as the program sees it: its key and its autostart value, read and written.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

inline constexpr wchar_t kProgramKey[] = L"Software\\Sekundar";
inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValue[] = L"Sekundar";

struct RegValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    static RegValue Dword(DWORD value);
    // A TDateTime as the program stores it: an 8-byte little-endian double.
    static RegValue Time(double days);
    // REG_SZ with its terminating zero.
    static RegValue String(const std::wstring& text);

    bool operator==(const RegValue&) const = default;
};
void PrintTo(const RegValue& value, std::ostream* out);

// All reads and writes are below HKEY_LOCAL_MACHINE. A missing key or value reads as nothing.
std::optional<RegValue> ReadValue(const wchar_t* subKey, const wchar_t* name);
std::map<std::wstring, RegValue> ReadAllValues(const wchar_t* subKey);
void WriteValue(const wchar_t* subKey, const wchar_t* name, const RegValue& value);
void DeleteValue(const wchar_t* subKey, const wchar_t* name);
void DeleteKeyTree(const wchar_t* subKey);

// A time value of the program key, in days, if it is one (REG_BINARY of 8 bytes).
std::optional<double> StoredDays(const wchar_t* name);

}  // namespace e2e
