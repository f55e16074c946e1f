// The Linux command line: plain file descriptors and the store read-only, before Qt starts.
#include "platform/linux/LinuxCommandLine.h"

#include <unistd.h>

#include "platform/linux/WholeWrite.h"
#include "platform/linux/store/XdgPaths.h"

namespace {

// The name the program was called by, without its folder, as GNU programs name themselves.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "sekundar" : name;
}

}  // namespace

LinuxCommandLine::LinuxCommandLine(int argc, char** argv)
    : arguments_(argc > 0 ? argv + 1 : argv, argv + argc),
      programName_(BaseName(argc > 0 ? argv[0] : "")),
      databasePath_(DefaultStorePath()),
      store_(databasePath_, SqliteRegistry::ReadOnly{}) {}

// The database file: where a user looks for the store, whatever its key.
std::string LinuxCommandLine::StoreName(const std::string&) {
    return databasePath_;
}

bool LinuxCommandLine::WriteOutput(const std::string& text) {
    return WriteAll(STDOUT_FILENO, text);
}

bool LinuxCommandLine::WriteError(const std::string& text) {
    return WriteAll(STDERR_FILENO, text);
}
