// The tests' side of the wininet double: chooses what the program's connection probe answers.
#pragma once

#include <windows.h>

#include "tests/e2e-windows/wininet_double/ConnectionState.h"

namespace e2e {

inline constexpr DWORD kModem = 0x01;  // INTERNET_CONNECTION_MODEM
inline constexpr DWORD kLan = 0x02;    // INTERNET_CONNECTION_LAN
inline constexpr DWORD kProxy = 0x04;  // INTERNET_CONNECTION_PROXY

// Owns the shared state while a test runs; every probe is offline until the test says otherwise.
// The program probes once per tick, so the probe count tells the test how many ticks have run,
// online or not.
class ConnectionControl {
  public:
    ConnectionControl();
    ~ConnectionControl();
    ConnectionControl(const ConnectionControl&) = delete;
    ConnectionControl& operator=(const ConnectionControl&) = delete;

    void Offline();
    // Only the next `probes` probes answer so; the ones after them are offline.
    void AnswerNext(LONG probes, BOOL result, DWORD flags);

    LONG ProbeCount() const;
    // Waits until `ticks` more probes have been made.
    void WaitForTicks(LONG ticks) const;
    // Waits until the probes given to AnswerNext are used up and the tick that used the last one
    // has finished (the next tick has begun).
    void WaitUntilAnswered() const;

  private:
    void Set(LONG probes, BOOL result, DWORD flags);

    HANDLE mapping_ = nullptr;
    connection_double::SharedState* state_ = nullptr;
};

}  // namespace e2e
