// Whole files written by replacement: a new file beside the old one, synced, renamed over it.
#pragma once

#include <string>

#include "platform/FileApi.h"

class FileReplacement final : public FileApi {
  public:
    // The new file gets the old one's permissions, or else those of any new file (0666 less
    // the umask). A symbolic link stays and its target is replaced.
    FileWriteResult WriteWholeFile(const std::string& path, const std::string& content) override;
};
