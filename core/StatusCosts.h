// What the status command adds when a tariff is set: the cost of today and of this month.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Calendar.h"
#include "core/Money.h"
#include "core/StatusReading.h"
#include "platform/RegistryApi.h"

struct StatusCosts {
    Kopecks today = 0;
    Kopecks month = 0;
    std::string currency;
};

// Reads the tariff settings and the journal of `store` without changing anything and prices
// the journal up to the counters of `status` by the local clock of `zone`; none without a
// tariff. A setting that cannot be used, a journal that cannot be read, or a connection that
// only a damaged journal holds, adds a note for the user to `notes`.
std::optional<StatusCosts> ReadStatusCosts(RegistryApi& store, const StoredStatus& status,
                                           const LocalDate& today, const ZoneOffsets& zone,
                                           std::vector<std::string>& notes);
