// Taking the right to write a machine key away for a while, as a user who may only read it has.
#include "tests/e2e-windows/KeyRights.h"

#include <aclapi.h>

#include <stdexcept>
#include <string>

#include "tests/e2e-windows/Text.h"

namespace e2e {

namespace {

void Check(LSTATUS status, const std::string& what) {
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error(what + " failed with " + std::to_string(status));
    }
}

}  // namespace

WritesDenied::WritesDenied(const wchar_t* subKey) {
    // This handle keeps the right to change the security back, whatever the key then denies.
    Check(RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, READ_CONTROL | WRITE_DAC, &key_),
          "opening " + Utf8(subKey) + " to change its security");
    try {
        Deny();
    } catch (...) {
        RegCloseKey(key_);
        throw;
    }
}

void WritesDenied::Deny() {
    DWORD size = 0;
    RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
    saved_.resize(size);
    Check(RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size),
          "RegGetKeySecurity");

    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL own = nullptr;
    GetSecurityDescriptorDacl(saved_.data(), &present, &own, &defaulted);
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &sidSize);
    EXPLICIT_ACCESS_W deny{};
    deny.grfAccessPermissions = KEY_SET_VALUE;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    deny.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    deny.Trustee.ptstrName = reinterpret_cast<LPWSTR>(everyone);
    PACL denying = nullptr;
    // A denial goes before the key's own grants, so it wins over them.
    Check(static_cast<LSTATUS>(SetEntriesInAclW(1, &deny, present ? own : nullptr, &denying)),
          "SetEntriesInAclW");
    SECURITY_DESCRIPTOR security;
    InitializeSecurityDescriptor(&security, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&security, TRUE, denying, FALSE);
    const LSTATUS status = RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, &security);
    LocalFree(denying);
    Check(status, "RegSetKeySecurity");
}

WritesDenied::~WritesDenied() {
    RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
    RegCloseKey(key_);
}

}  // namespace e2e
