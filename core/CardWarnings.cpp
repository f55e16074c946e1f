// TCardWarnings: the settings and the warnings given, between the store and the meter.
#include "core/CardWarnings.h"

#include <algorithm>

#include "core/CardWarningStore.h"
#include "core/Store.h"
#include "platform/Application.h"

void TCardWarnings::Load() {
    loaded_ = true;
    UnreadValues unread;
    try {
        TRegistry registry;
        OpenProgramKey(registry);
        settings_ = LoadCardWarnSettings(registry, unread);
        given_ = LoadCardWarningsGiven(registry, unread);
    } catch (const ERegistryException&) {
        // A program key out of reach is the counters' failure, and they report it: the
        // warnings go on with the defaults, and remember what they give until the program ends.
        return;
    }
    ReportUnread(unread);
}

// A value that cannot be read costs only its own setting: the counters and the rest go on.
void TCardWarnings::ReportUnread(const std::vector<std::string>& unread) {
    for (const std::string& name : {kCardWarnValue, kCardWarnTimeValue, kCardWarnedValue}) {
        if (std::find(unread.begin(), unread.end(), name) == unread.end()) {
            reported_.erase(name);
        } else if (reported_.insert(name).second) {
            Application.ShowException(Exception("Значение \"" + name +
                                                "\" в хранилище неверно и не учтено: "
                                                "действует значение по умолчанию."));
        }
    }
}

const CardWarnSettings& TCardWarnings::Settings() {
    if (!loaded_)
        Load();
    return settings_;
}

std::optional<CardWarning> TCardWarnings::Check(TDateTime total, TDateTime used) {
    const CardWarnSettings& settings = Settings();  // loads what was given, too
    const auto due = DueCardWarning(total, used, settings, given_);
    if (due)
        StoreGiven(given_ | static_cast<CardWarningsGiven>(*due));
    return due;
}

void TCardWarnings::Rearm() {
    if (!loaded_)
        Load();
    StoreGiven(0);
}

void TCardWarnings::StoreSettings(const CardWarnSettings& settings, TDateTime total,
                                  TDateTime used) {
    const CardWarnSettings before = Settings();
    TRegistry registry;
    OpenProgramKey(registry);
    StoreCardWarnSettings(registry, settings);
    registry.CloseKey();
    settings_ = settings;
    reported_.erase(kCardWarnValue);
    reported_.erase(kCardWarnTimeValue);
    // New settings under which the time left is above the warning time make the low-time
    // warning due again when the card gets there.
    const bool changed = settings.warnTime != before.warnTime || settings.warn != before.warn;
    const CardWarningsGiven low = static_cast<CardWarningsGiven>(CardWarning::TimeLow);
    if (changed && (given_ & low) != 0 && !DueCardWarning(total, used, settings, given_ & ~low))
        StoreGiven(given_ & ~low);
}

void TCardWarnings::StoreGiven(CardWarningsGiven given) {
    given_ = given;
    try {
        TRegistry registry;
        OpenProgramKey(registry);
        StoreCardWarningsGiven(registry, given);
        registry.CloseKey();
    } catch (const ERegistryException& error) {
        if (!storeFailureReported_)
            Application.ShowException(error);
        storeFailureReported_ = true;
        return;
    }
    storeFailureReported_ = false;
    reported_.erase(kCardWarnedValue);
}
