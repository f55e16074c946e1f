// Basic types shared by the toolkit, the program and the backends.
#pragma once

#include <cstdint>
#include <functional>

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

// Virtual-key codes the program reacts to.
constexpr std::uint16_t VK_TAB_KEY = 9;
constexpr std::uint16_t VK_ESCAPE_KEY = 27;
constexpr std::uint16_t VK_F4_KEY = 115;

using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;

struct TPoint {
    int x = 0;
    int y = 0;
};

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
