// A fresh folder for one test, removed with everything in it (whatever its rights) at the end.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
  public:
    // Others may enter it, so that a test can look at it as another user.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sekundar-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
            ::chmod(path.c_str(), 0755);
        }
    }
    ~TempFolder() {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(path, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            ::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
        ::chmod(path.c_str(), 0700);
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path;
};

inline std::string FileText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileText(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
