// The meter: the counters, the tariff mode and the once-a-second tick, kept in the store.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/CardWarnings.h"
#include "core/Journal.h"
#include "core/Tariff.h"
#include "platform/Types.h"

class TMeter {
  public:
    TDateTime FInetTime = 0;
    TDateTime FCardAllTime = 0;
    TDateTime FCardNowTime = 0;
    bool FCardMode = false;

    // What was online when: the tick's and the events' marks.
    TJournal Journal;

    // What the views show; each handler runs when its part has changed.
    std::function<void()> OnInetTimeChanged;       // FInetTime
    std::function<void()> OnCardTimeChanged;       // FCardAllTime and FCardNowTime
    std::function<void(bool shown)> OnNotice;      // the used-up card's notice blinks or hides
    std::function<void(bool card)> OnModeLoaded;   // the mode was read: its layout
    std::function<void(bool on)> OnLaunchAtLogin;  // whether the program starts at login
    std::function<void(const std::string& text)> OnCardWarning;  // a warning to show the user

    // The card's warnings: in card mode the tick gives each once per card.
    TCardWarnings CardWarnings;

    // Whether the used-up card's notice is shown.
    bool NoticeShown() const { return noticeShown_; }
    // The mode and the counters in whole seconds, as the journal keeps them.
    CounterState Counters() const;

    // The start-up load: the first start's set-up, the launch at login and the mode.
    void LoadSettings();
    // The mode as stored now (true: card); none when none was stored, which stores the
    // per-second mode.
    std::optional<bool> StoredMode();
    // Reads FInetTime from the store.
    void LoadInetTime();
    // Reads the card's times into FCardAllTime and FCardNowTime.
    void LoadCardTime();
    // Writes a counter; a success ends a streak of failing saves.
    void SaveTime(const std::string& name, TDateTime value);

    // One second: counts the counter of the mode when online and it was loaded.
    void Tick(bool online);
    // Stores 0 for the counter of the mode and reads it back.
    void Reset();
    // Turns the launch at login on (for this program, hidden) or off, on disk at once. Where the
    // entry is kept apart from the store, a failure is reported here and the caller goes on.
    void SetLaunchAtLogin(bool on);
    // Stores the mode and its counters as the settings dialog sets them, and reads them back. A
    // counter given as none was left as shown and keeps its stored value, bit for bit, unless
    // that value could not be read: then the value shown (in memory) is stored over it.
    void StoreSettings(bool card, std::optional<TDateTime> inetTime,
                       std::optional<TDateTime> cardAllTime, std::optional<TDateTime> cardNowTime);
    // After the settings were stored: the settings read again, the notice hidden.
    void ReloadSettings();
    // Stores the card warnings' settings as the settings dialog sets them, after the card's
    // times; a new card is due both warnings again.
    void StoreCardWarnSettings(const CardWarnSettings& settings, bool newCard);
    // Stores the per-second tariff as the tariff dialog sets it (none removes it). A tariff
    // other than the stored one is a change, which the journal records from now on.
    void StoreTariff(const std::optional<Tariff>& tariff);

  private:
    // Stores the counter the tick advanced; the first failure of a streak is raised, later
    // ones end quietly. False when the save failed.
    bool SaveTickCounter(const std::string& name, TDateTime value);
    // Runs a write of the launch at login; see there how a failure ends.
    void WriteLaunchAtLogin(const std::function<void()>& write);
    void HideNotice();
    // Gives the card's warning that is due, if any.
    void WarnIfDue();
    void Notify(const std::function<void()>& handler);

    // Whether the stored counters were read since the last failure to read them: a counter
    // that could not be read is neither advanced nor saved, so its stored value survives.
    bool inetTimeLoaded_ = false;
    bool cardNowTimeLoaded_ = false;
    bool saveFailureReported_ = false;
    // A failed write of a launch at login kept apart from the store was reported, and the
    // entry is still wanted.
    bool launchAtLoginFailureReported_ = false;
    bool noticeShown_ = false;
};
