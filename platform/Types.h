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

// Message box flags and answers, as the platform's message box takes and gives them.
constexpr unsigned MB_OK_FLAG = 0x00;
constexpr unsigned MB_YESNO_FLAG = 0x04;
constexpr unsigned MB_ICONSTOP_FLAG = 0x10;
constexpr unsigned MB_ICONQUESTION_FLAG = 0x20;
constexpr int ID_OK = 1;
constexpr int ID_YES = 6;
constexpr int ID_NO = 7;

// ShowWindow commands the program uses.
constexpr int SW_HIDE_CMD = 0;
constexpr int SW_SHOWNORMAL_CMD = 1;
