// The status command's read-only look at the program key, with a message for each way it fails.
#include "core/StatusReading.h"

#include <algorithm>
#include <cmath>

#include "core/CardWarningStore.h"
#include "core/DurationText.h"
#include "core/Store.h"

namespace {

StatusUnreadable WrongType(const std::string& name, const std::string& storeName) {
    return StatusUnreadable("Значение \"" + name + "\" в хранилище " + storeName +
                            " неверного типа или размера.");
}

// A value that the status cannot do without, or the message that says why it cannot be had.
template <class Read>
auto Needed(const std::string& name, const std::string& storeName, Read read) {
    try {
        return read();
    } catch (const ERegistryException& error) {
        if (error.Message() == FormatMessage1(SInvalidRegType, name))
            throw WrongType(name, storeName);
        throw StatusUnreadable("Не удалось прочитать значение \"" + name + "\" из хранилища " +
                               storeName + ".");
    }
}

// Read as the number stands, so that one below zero is told as out of bounds, as a huge one is,
// rather than as of the wrong type.
TDateTime NeededTime(TRegistry& registry, const std::string& name, const std::string& storeName) {
    const TDateTime value = Needed(name, storeName, [&] {
        return registry.ValueExists(name) ? registry.ReadFloat(name) : ZeroTime;
    });
    if (!std::isfinite(value))
        throw WrongType(name, storeName);
    if (value < 0 || value > kLongestStatusTime)
        throw StatusUnreadable("Значение \"" + name + "\" в хранилище " + storeName +
                               " вне допустимых пределов.");
    return value;
}

}  // namespace

StoredStatus ReadStoredStatus(RegistryApi& store, const std::string& storeName,
                              std::vector<std::string>& notes) {
    TRegistry registry(store);
    registry.RootKey = reg::Root::LocalMachine;
    registry.Access = reg::Access::ReadOnly;
    if (!registry.OpenKey(kProgramKey, false)) {
        if (registry.LastStatus() == reg::Status::NotFound)
            throw StatusUnreadable("Счетчиков еще нет: хранилище " + storeName +
                                   " не найдено. Оно появится при первом запуске программы.");
        throw StatusUnreadable("Не удалось прочитать хранилище " + storeName + ".");
    }
    StoredStatus status;
    status.cardMode =
        Needed(kCardValue, storeName, [&] { return ReadCardMode(registry).value_or(false); });
    status.inetTime = NeededTime(registry, kInetTimeValue, storeName);
    status.cardAllTime = NeededTime(registry, kCardAllTimeValue, storeName);
    status.cardNowTime = NeededTime(registry, kCardNowTimeValue, storeName);
    UnreadValues unread;
    status.cardWarnTime = LoadCardWarnSettings(registry, unread).warnTime;
    if (std::find(unread.begin(), unread.end(), kCardWarnTimeValue) != unread.end())
        notes.push_back("Значение \"" + kCardWarnTimeValue + "\" в хранилище " + storeName +
                        " не прочитано; вместо него взят порог по умолчанию, " +
                        DurationText(*WholeSeconds(kDefaultCardWarnTime)) + ".");
    return status;
}
