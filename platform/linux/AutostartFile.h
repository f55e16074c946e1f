// The desktop session's autostart entry for the program: one desktop file that runs a command
// at log-in, written whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

class AutostartFile {
  public:
    explicit AutostartFile(std::string filePath);

    enum class Result { Ok, Missing, Failed };

    // The arguments of the entry's Exec line, the program first.
    Result Read(std::vector<std::string>& arguments) const;
    // Replaces the entry by one that runs `arguments`, making the folder when needed; the file
    // is either the old one or the complete new one, also after a crash.
    bool Write(const std::vector<std::string>& arguments) const;
    Result Remove() const;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};
