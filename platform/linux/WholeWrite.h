// Writing a whole text to a file descriptor, however the kernel splits the write.
#pragma once

#include <string>

// False on an error (a full disk, a closed pipe when SIGPIPE is ignored).
bool WriteAll(int fd, const std::string& text);
