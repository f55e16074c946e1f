// The card warning's threshold from the store, with its default in place of a bad value.
#include "core/CardWarnTime.h"

#include "core/CardWarningSettings.h"
#include "core/DurationText.h"
#include "core/Store.h"

CardWarnTimeReading ReadCardWarnTime(TRegistry& registry) {
    try {
        const auto stored = ReadTime(registry, kCardWarnTimeValue);
        if (!stored)
            return {kDefaultCardWarnTime, false};
        if (*stored >= 0 && WholeSeconds(*stored))
            return {*stored, false};
    } catch (const ERegistryException&) {
    }
    return {kDefaultCardWarnTime, true};
}
