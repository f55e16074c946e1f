// Whole writes: the rest of the text again after a short write or an interrupted one.
#include "platform/linux/WholeWrite.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}
