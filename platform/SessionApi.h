// The user's session and desktop: the single running copy and its activation, the shell's
// open, the cursor, the program's path, arguments and icon, the locale's time format and
// decimal separator, and the local clock.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/Types.h"

class SessionApi {
  public:
    virtual ~SessionApi() = default;

    // Single instance: true when this is the only running copy. A check that fails counts as
    // "another copy runs".
    virtual bool ClaimSingleInstance() = 0;
    // After a claim that failed: waits up to `limit` (checking at least once) for the copy that
    // holds the instance to let go of it, and claims it then. True when this copy now holds it;
    // of the copies that wait together, one at most.
    virtual bool AwaitSingleInstance(std::chrono::milliseconds limit) = 0;
    // Lets go of a claim that succeeded: a copy that starts from now on runs as the first.
    virtual void ReleaseSingleInstance() = 0;
    // Makes the running copy show its main window and come to the front; false when the request
    // was not taken (no such window, or it went away; no copy answered).
    virtual bool ActivateRunningInstance(const std::string& mainWindowClass,
                                         const std::string& mainWindowTitle) = 0;
    // Hands a web address or a mailto: link to the desktop's handler.
    virtual void OpenDocument(const std::string& target) = 0;
    virtual TPoint CursorPos() = 0;
    virtual std::string ExeName() = 0;
    // The command-line arguments after the program path, split by the platform's rules.
    virtual std::vector<std::string> Arguments() = 0;
    virtual IconHandle ApplicationIcon() = 0;
    virtual TimeFormat CurrentTimeFormat() = 0;
    // The character that the user's locale writes between the whole part of a number and its
    // fraction ("," in Russian).
    virtual std::string DecimalSeparator() = 0;
    // The clock now, with the time zone's offset as it stands now: a change of the zone or of
    // daylight saving shows at the next call.
    virtual LocalMoment Now() = 0;
    // The time zone's offset from UTC in minutes at any UTC second, past or future, by the
    // zone's rules: the offset the clock shows, or showed, then.
    virtual int OffsetMinutesAt(std::int64_t utc) = 0;
};

// The session this program runs in; each backend library defines it.
SessionApi& PlatformSession();
