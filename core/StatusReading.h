// The status command's reading of the store: the mode, the counters and the card warning's
// threshold, read without creating or changing anything.
#pragma once

#include <string>
#include <vector>

#include "core/CardWarningSettings.h"
#include "platform/Exceptions.h"
#include "platform/RegistryApi.h"

struct StoredStatus {
    bool cardMode = false;
    TDateTime inetTime = ZeroTime;
    TDateTime cardAllTime = ZeroTime;
    TDateTime cardNowTime = ZeroTime;
    TDateTime cardWarnTime = kDefaultCardWarnTime;
};

// The status cannot be told; the message says why, for the user.
class StatusUnreadable : public Exception {
  public:
    using Exception::Exception;
};

// The longest time the status takes for one: about 2,700 years. Only outside tampering stores a
// longer one, and with this bound every difference of two times has whole seconds.
inline constexpr TDateTime kLongestStatusTime = 1'000'000;

// Reads the program key of `store` with read rights only. Missing values read as the program
// would store them at its next start: the per-second mode, times of 0, the default threshold.
// Raises StatusUnreadable when there is no store yet, when it cannot be read, or when the mode or
// a counter is unreadable, of the wrong type or size, or no time from 0 to kLongestStatusTime;
// `storeName` says where the store is. A threshold that cannot be used is replaced by the
// default, and a note for the user about it goes to `notes`.
StoredStatus ReadStoredStatus(RegistryApi& store, const std::string& storeName,
                              std::vector<std::string>& notes);
