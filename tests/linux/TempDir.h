// A temporary folder for one test, with helpers to write files into it.
#pragma once

#include <string>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Writes text to the file at the relative path, creating folders; replaces it by rename.
    void Write(const std::string& relative, const std::string& text) const;

  private:
    std::string path_;
};
