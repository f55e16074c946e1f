// Whole files written by replacement on Windows: a new file beside the old one, flushed, moved
// over it.
#pragma once

#include <string>

#include "platform/FileApi.h"

class Win32Files final : public FileApi {
  public:
    FileWriteResult WriteWholeFile(const std::string& path, const std::string& content) override;
};
