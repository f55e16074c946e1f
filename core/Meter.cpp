// The meter: the tick, the reset and the settings' loads and stores, in the store's order.
#include "core/Meter.h"

#include "core/Autostart.h"
#include "core/Counters.h"
#include "core/Store.h"
#include "core/TariffStore.h"
#include "core/TariffText.h"
#include "core/TimeText.h"
#include "platform/Application.h"

void TMeter::Notify(const std::function<void()>& handler) {
    if (handler)
        handler();
}

void TMeter::LoadSettings() {
    TRegistry registry;
    registry.RootKey = reg::Root::LocalMachine;
    if (IsFirstStart(registry)) {
        WriteLaunchAtLogin(StoreFirstStartAutostart);
        registry.CreateKey(kProgramKey);
        registry.CloseKey();
    }
    const bool launchAtLogin = AutostartEntryExists();
    if (!launchAtLogin)
        launchAtLoginFailureReported_ = false;  // no entry is wanted any more
    if (OnLaunchAtLogin)
        OnLaunchAtLogin(launchAtLogin);
    registry.OpenKey(kProgramKey, false);
    if (const auto card = LoadCardMode(registry))
        FCardMode = *card;
    if (!FCardMode)
        noticeShown_ = false;  // the per-second layout has no notice
    if (OnModeLoaded)
        OnModeLoaded(FCardMode);
    registry.CloseKey();
}

std::optional<bool> TMeter::StoredMode() {
    TRegistry registry;
    OpenProgramKey(registry);
    const auto card = LoadCardMode(registry);
    registry.CloseKey();
    return card;
}

void TMeter::LoadInetTime() {
    inetTimeLoaded_ = false;
    TRegistry registry;
    OpenProgramKey(registry);
    FInetTime = LoadTime(registry, kInetTimeValue);
    registry.CloseKey();
    inetTimeLoaded_ = true;
}

void TMeter::LoadCardTime() {
    cardNowTimeLoaded_ = false;
    TRegistry registry;
    OpenProgramKey(registry);
    FCardAllTime = LoadTime(registry, kCardAllTimeValue);
    FCardNowTime = LoadTime(registry, kCardNowTimeValue);
    registry.CloseKey();
    cardNowTimeLoaded_ = true;
}

void TMeter::SaveTime(const std::string& name, TDateTime value) {
    StoreTime(name, value);
    saveFailureReported_ = false;
}

CounterState TMeter::Counters() const {
    return StateOf(FCardMode, FInetTime, FCardAllTime, FCardNowTime);
}

// Card mode shows the step (and a warning that it makes due) before storing it; per-second mode
// shows only what was stored. The journal's mark of a counted second goes before the counter's
// write, and a failure to write it is reported only after the counter was saved.
void TMeter::Tick(bool online) {
    if (!online)
        Journal.Offline();
    if (FCardMode) {
        if (!cardNowTimeLoaded_)
            return;
        if (CardUsedUp(FCardAllTime, FCardNowTime)) {
            noticeShown_ = !noticeShown_;
            if (OnNotice)
                OnNotice(noticeShown_);
        }
        if (online) {
            // A used-up card counts no second, and its tick marks nothing.
            if (!CardUsedUp(FCardAllTime, FCardNowTime))
                Journal.CountingSecond(Counters());
            FCardNowTime = CardStep(FCardAllTime, FCardNowTime);
            Notify(OnCardTimeChanged);
        }
        WarnIfDue();
        if (online && SaveTickCounter(kCardNowTimeValue, FCardNowTime))
            Journal.ReportFailure();
        return;
    }
    if (!online || !inetTimeLoaded_)
        return;
    Journal.CountingSecond(Counters());
    FInetTime = AddSecond(FInetTime);
    if (!SaveTickCounter(kInetTimeValue, FInetTime))
        return;
    Notify(OnInetTimeChanged);
    Journal.ReportFailure();
}

void TMeter::WarnIfDue() {
    if (const auto warning = CardWarnings.Check(FCardAllTime, FCardNowTime);
        warning && OnCardWarning)
        OnCardWarning(CardWarningText(*warning, FCardAllTime - FCardNowTime));
}

// A save that keeps failing is reported at the first failure only; later ticks of the same
// streak end quietly, so the user is not flooded with one box a second.
bool TMeter::SaveTickCounter(const std::string& name, TDateTime value) {
    try {
        SaveTime(name, value);
    } catch (const ERegistryException&) {
        if (saveFailureReported_)
            return false;
        saveFailureReported_ = true;
        throw;
    }
    return true;
}

void TMeter::HideNotice() {
    noticeShown_ = false;
    if (OnNotice)
        OnNotice(false);
}

void TMeter::Reset() {
    const CounterState before = Counters();
    if (FCardMode) {
        SaveTime(kCardNowTimeValue, ZeroTime);
        LoadCardTime();
        Notify(OnCardTimeChanged);
        HideNotice();
        CardWarnings.Rearm();
    } else {
        SaveTime(kInetTimeValue, ZeroTime);
        LoadInetTime();
        Notify(OnInetTimeChanged);
    }
    Journal.Event(MarkKind::Reset, before, Counters());
    Journal.ReportFailure();
}

void TMeter::SetLaunchAtLogin(bool on) {
    WriteLaunchAtLogin([on] { StoreAutostart(on); });
}

// An entry kept in the store fails as the store does, and the failure ends the operation. One
// kept apart costs only itself: the start-up loads and counts all the same, and the failure is
// reported once while the entry is wanted, not again at the start's second write of it.
void TMeter::WriteLaunchAtLogin(const std::function<void()>& write) {
    try {
        write();
    } catch (const ERegistryException& error) {
        if (AutostartKeptInStore())
            throw;
        if (launchAtLoginFailureReported_)
            return;
        launchAtLoginFailureReported_ = true;
        Application.ShowException(error);
        return;
    }
    launchAtLoginFailureReported_ = false;
}

void TMeter::StoreSettings(bool card, std::optional<TDateTime> inetTime,
                           std::optional<TDateTime> cardAllTime,
                           std::optional<TDateTime> cardNowTime) {
    const CounterState before = Counters();
    TRegistry registry;
    OpenProgramKey(registry);
    StoreCardMode(registry, card);
    if (!card) {
        if (inetTime || !inetTimeLoaded_)
            StoreTime(registry, kInetTimeValue, inetTime.value_or(FInetTime));
        LoadInetTime();
        Notify(OnInetTimeChanged);
    } else {
        // The card's times are read together: one that could not be read leaves both unloaded.
        if (cardAllTime || !cardNowTimeLoaded_)
            StoreTime(registry, kCardAllTimeValue, cardAllTime.value_or(FCardAllTime));
        if (cardNowTime || !cardNowTimeLoaded_)
            StoreTime(registry, kCardNowTimeValue, cardNowTime.value_or(FCardNowTime));
        LoadCardTime();
        Notify(OnCardTimeChanged);
    }
    registry.CloseKey();
    // The mode in memory follows with the reload of the settings; the journal has it now.
    CounterState after = Counters();
    after.card = card;
    if (const auto kind = SettingsEvent(before, after)) {
        Journal.Event(*kind, before, after);
        Journal.ReportFailure();
    }
}

void TMeter::ReloadSettings() {
    LoadSettings();
    HideNotice();
}

void TMeter::StoreCardWarnSettings(const CardWarnSettings& settings, bool newCard) {
    CardWarnings.StoreSettings(settings, FCardAllTime, FCardNowTime);
    if (newCard)
        CardWarnings.Rearm();
}

void TMeter::StoreTariff(const std::optional<Tariff>& tariff) {
    // A stored line that does not read counts as none: saving over it is a change.
    const std::optional<Tariff> stored = LoadBillingSettings().tariff;
    ::StoreTariff(tariff);
    if (tariff == stored)
        return;
    Journal.TariffChanged(Counters(), tariff ? TariffText(*tariff) : "");
    Journal.ReportFailure();
}
