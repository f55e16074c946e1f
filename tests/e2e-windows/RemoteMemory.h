// A block of memory in the process of another program's window: what a control of that program
// reads or writes through a pointer must be valid there, not here.
#pragma once

#include <windows.h>

#include <cstddef>

namespace e2e {

class RemoteMemory {
  public:
    // A block of `size` bytes in the process that owns `window`.
    RemoteMemory(HWND window, std::size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // The block's address in the other process, at `offset`: a message's pointer argument.
    LPARAM Address(std::size_t offset = 0) const;
    void Write(const void* data, std::size_t size, std::size_t offset = 0) const;
    void Read(void* data, std::size_t size, std::size_t offset = 0) const;

  private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

}  // namespace e2e
