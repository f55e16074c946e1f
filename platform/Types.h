// Basic types shared by the toolkit, the program and the backends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

using TDateTime = double;

// An opaque window or icon handle as the backend hands it out; 0 means none.
using WindowHandle = std::uintptr_t;
using IconHandle = std::uintptr_t;

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum TShiftStateFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
};
using TShiftState = unsigned;

// The keys that the toolkit and the program tell apart; every other key is Other. A key
// handler swallows a key by setting it to None.
enum class TKey : std::uint8_t { None, Tab, Escape, F4, Other };

using TKeyEvent = std::function<void(TObject* sender, TKey& key, TShiftState shift)>;

// The desktop's own colours, which follow its settings.
enum class TSystemColor : std::uint8_t { None, WindowText, BtnFace };

// A colour: red, green and blue, or one of the desktop's own colours.
struct TColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    TSystemColor system = TSystemColor::None;
    bool operator==(const TColor&) const = default;
};
constexpr TColor clRed{255, 0, 0};
constexpr TColor clBlue{0, 0, 255};
constexpr TColor clWindowText{0, 0, 0, TSystemColor::WindowText};
constexpr TColor clBtnFace{0, 0, 0, TSystemColor::BtnFace};

struct TFont {
    TColor Color = clWindowText;
    bool Underline = false;
};

struct TPoint {
    int x = 0;
    int y = 0;
};

// Where a text stands across its space, and up and down in it.
enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// What kind of message box to show: Error has an OK button and the error icon, Question has
// Yes and No buttons and the question icon.
enum class TMsgBoxKind { Error, Question };
// The button that closed a message box.
enum class TMsgBoxAnswer { Ok, Yes, No };

// The kinds of connection the platform reports.
struct ConnectionState {
    bool modem = false;
    bool lan = false;
    bool proxy = false;
};

// A moment as the clock tells it: seconds since 1970-01-01 00:00 UTC, and the local time's
// offset from UTC at that moment, in minutes (east positive: Moscow is +180).
struct LocalMoment {
    std::int64_t utc = 0;
    int offsetMinutes = 0;
    bool operator==(const LocalMoment&) const = default;
};

// The items of the user's long time format.
struct TimeFormat {
    bool leadingZero = false;      // two-digit hours
    bool clock24 = true;           // 24-hour clock; otherwise 12-hour with designators
    bool designatorFirst = false;  // the designator stands before the hour
    std::string separator = ":";
    std::string am;  // morning designator
    std::string pm;  // afternoon designator
};
