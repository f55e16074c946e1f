// A block of memory in the process of another program's window.
#include "tests/e2e-windows/RemoteMemory.h"

#include <stdexcept>

namespace e2e {

RemoteMemory::RemoteMemory(HWND window, std::size_t size) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    process_ =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process_ == nullptr) {
        throw std::runtime_error("cannot open the process of a window");
    }
    address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (address_ == nullptr) {
        CloseHandle(process_);
        throw std::runtime_error("cannot allocate memory in the process of a window");
    }
}

RemoteMemory::~RemoteMemory() {
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    CloseHandle(process_);
}

LPARAM RemoteMemory::Address(std::size_t offset) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
}

void RemoteMemory::Write(const void* data, std::size_t size, std::size_t offset) const {
    if (!WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr)) {
        throw std::runtime_error("cannot write into the process of a window");
    }
}

void RemoteMemory::Read(void* data, std::size_t size, std::size_t offset) const {
    if (!ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr)) {
        throw std::runtime_error("cannot read from the process of a window");
    }
}

}  // namespace e2e
