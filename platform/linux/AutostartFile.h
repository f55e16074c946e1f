// The desktop session's autostart entry for the program: one desktop file that runs a command
// at log-in, written whole or not at all. An entry that the desktop's startup settings switched
// off (Hidden=true, X-GNOME-Autostart-enabled=false) counts as no entry and is left alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

class AutostartFile {
  public:
    explicit AutostartFile(std::string filePath);

    enum class Result { Ok, Missing, Failed };

    // The arguments of the entry's Exec line, the program first; Missing for an entry that is
    // switched off.
    Result Read(std::vector<std::string>& arguments) const;
    // Whether the entry is there and switched off by the desktop.
    bool SwitchedOff() const;
    // Makes the entry run `arguments` and switches it on, making the folder when needed. An
    // entry that already does so is not touched; otherwise the Exec line and the switch are
    // changed and every other line stays. The file is either the old one or the complete new
    // one, also after a crash.
    bool Write(const std::vector<std::string>& arguments) const;
    // Deletes the entry; one that is switched off stays (Missing).
    Result Remove() const;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};
