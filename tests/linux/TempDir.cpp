// TempDir: mkdtemp below TMPDIR, removed with everything in it.
#include "tests/linux/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/sekundar-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path target = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(target.parent_path());
    const std::filesystem::path temporary = target.string() + ".new";
    {
        std::ofstream file(temporary);
        file << text;
    }
    std::filesystem::rename(temporary, target);
}
