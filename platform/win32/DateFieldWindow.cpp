// The date field's peer: a date-and-time picker in the locale's short date format, with its
// month calendar.
#include "platform/CalendarDate.h"
#include "platform/InputPeers.h"
#include "platform/win32/ControlWindow.h"

namespace {

SYSTEMTIME SystemTimeOf(int dayNumber) {
    const TCalendarDate date = CalendarDateOf(dayNumber);
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(date.year);
    time.wMonth = static_cast<WORD>(date.month);
    time.wDay = static_cast<WORD>(date.day);
    // Day 0, 30 December 1899, was a Saturday (6); Sunday is 0.
    time.wDayOfWeek = static_cast<WORD>(((dayNumber + 6) % 7 + 7) % 7);
    return time;
}

class Win32DateFieldPeer : public Win32ControlPeer, public DateFieldPeer {
  public:
    explicit Win32DateFieldPeer(TDateTimePicker& picker)
        : Win32ControlPeer(picker, {DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT}), picker_(picker) {
        if (Window() == nullptr)
            return;
        SYSTEMTIME range[2] = {SystemTimeOf(TDateTimePicker::kFirstDay),
                               SystemTimeOf(TDateTimePicker::kLastDay)};
        SendMessageW(Window(), DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
        SetDay(picker.DayNumber());
    }

    void SetDay(int dayNumber) override {
        if (Window() == nullptr)
            return;
        SYSTEMTIME time = SystemTimeOf(dayNumber);
        settingDay_ = true;
        SendMessageW(Window(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
        settingDay_ = false;
    }

    bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_NOTIFY)
            return Win32ControlPeer::Reflected(message, wParam, lParam, result);
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != DTN_DATETIMECHANGE || settingDay_)
            return false;
        const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
        const TCalendarDate date = {change->st.wYear, change->st.wMonth, change->st.wDay};
        if (change->dwFlags == GDT_VALID && IsValidDate(date))
            picker_.UserSetDayNumber(DayNumberOf(date));
        result = 0;
        return true;
    }

  private:
    TDateTimePicker& picker_;
    bool settingDay_ = false;  // the program's date, not the user's
};

}  // namespace

std::unique_ptr<ControlPeer> MakeDateFieldPeer(TDateTimePicker& picker) {
    return std::make_unique<Win32DateFieldPeer>(picker);
}
