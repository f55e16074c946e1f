// Taking the right to write a machine key away for a while, as a user who may only read it has.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

// While it lives, the key's security denies everyone KEY_SET_VALUE, so that every open asking
// for full access fails, the program's among them; reading stays allowed. The key must exist.
// The security it had is given back at the end. (Wine keeps key security in memory only, so a
// test that dies meanwhile leaves the denial behind until its Wine server ends.)
class WritesDenied {
  public:
    explicit WritesDenied(const wchar_t* subKey);
    ~WritesDenied();
    WritesDenied(const WritesDenied&) = delete;
    WritesDenied& operator=(const WritesDenied&) = delete;

  private:
    void Deny();

    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;  // the key's own security descriptor, self-relative
};

}  // namespace e2e
