// A signal handler that removes the private copies of the store, with only calls that are safe in
// a signal handler, before the signal's default action ends the process.
#include "platform/linux/store/SignalCleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

constexpr std::array<int, 4> kSignals = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

// The paths are written before a copy is marked as taken on and read only while it is, so the
// handler never sees one half written.
struct Copy {
    volatile sig_atomic_t armed = 0;
    char folder[PATH_MAX] = {};
    char files[kSuffixes.size()][PATH_MAX] = {};
};

// Few copies are open at once: the command line's store has one at most.
std::array<Copy, 4> copies;
struct sigaction previous[kSignals.size()];
bool installed[kSignals.size()] = {};

bool Copied(char (&into)[PATH_MAX], const std::string& text) {
    if (text.size() >= PATH_MAX)
        return false;
    std::memcpy(into, text.c_str(), text.size() + 1);
    return true;
}

void RemoveCopies(int signal) {
    for (Copy& copy : copies) {
        if (copy.armed == 0)
            continue;
        for (const char* file : copy.files)
            ::unlink(file);
        ::rmdir(copy.folder);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while the handler runs, the signal takes its default action as the handler returns.
    ::raise(signal);
}

void Install() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed[i] || ::sigaction(kSignals[i], nullptr, &previous[i]) != 0 ||
            (previous[i].sa_flags & SA_SIGINFO) != 0 || previous[i].sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveCopies;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other);
        installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

void Uninstall() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed[i])
            ::sigaction(kSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

}  // namespace

bool RemoveOnSignal(const std::string& folder, const std::string& file) {
    for (Copy& copy : copies) {
        if (copy.armed != 0)
            continue;
        if (!Copied(copy.folder, folder))
            return false;
        for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
            if (!Copied(copy.files[i], folder + "/" + file + kSuffixes[i]))
                return false;
        }
        Install();
        copy.armed = 1;
        return true;
    }
    return false;
}

void ForgetOnSignal(const std::string& folder) {
    bool anyArmed = false;
    for (Copy& copy : copies) {
        if (copy.armed != 0 && folder == copy.folder)
            copy.armed = 0;
        anyArmed = anyArmed || copy.armed != 0;
    }
    if (!anyArmed)
        Uninstall();
}
