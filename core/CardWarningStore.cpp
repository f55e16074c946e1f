// Reads of the card warnings' values that fall back to the defaults, and their writes.
#include "core/CardWarningStore.h"

namespace {

// Reads a value that exists; a failed read leaves `value` and names the value in `unread`.
template <typename Read>
void ReadOrKeep(TRegistry& registry, const std::string& name, UnreadValues& unread, Read read) {
    if (!registry.ValueExists(name))
        return;
    try {
        read();
    } catch (const ERegistryException&) {
        unread.push_back(name);
    }
}

}  // namespace

CardWarnSettings LoadCardWarnSettings(TRegistry& registry, UnreadValues& unread) {
    CardWarnSettings settings;
    ReadOrKeep(registry, kCardWarnValue, unread,
               [&] { settings.warn = registry.ReadBool(kCardWarnValue); });
    ReadOrKeep(registry, kCardWarnTimeValue, unread, [&] {
        const TDateTime time = registry.ReadFloat(kCardWarnTimeValue);
        if (!(time >= 0 && time < 1))  // NaN too
            throw ERegistryException(FormatMessage1(SInvalidRegType, kCardWarnTimeValue));
        settings.warnTime = time;
    });
    return settings;
}

void StoreCardWarnSettings(TRegistry& registry, const CardWarnSettings& settings) {
    registry.WriteBool(kCardWarnValue, settings.warn);
    registry.WriteFloat(kCardWarnTimeValue, settings.warnTime);
}

CardWarningsGiven LoadCardWarningsGiven(TRegistry& registry, UnreadValues& unread) {
    CardWarningsGiven given = 0;
    ReadOrKeep(registry, kCardWarnedValue, unread, [&] {
        given = static_cast<CardWarningsGiven>(registry.ReadInteger(kCardWarnedValue));
    });
    return given;
}

void StoreCardWarningsGiven(TRegistry& registry, CardWarningsGiven given) {
    registry.WriteInteger(kCardWarnedValue, static_cast<int>(given));
}
