// One running copy per user: an abstract Unix socket that the first copy holds and a
// later copy sends its "show" request to.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

class SingleInstance {
  public:
    // "sekundar-<uid>": the name that the copies of one user share.
    static std::string DefaultName();

    explicit SingleInstance(std::string name = DefaultName());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the first copy; it then holds the name until it is destroyed (or
    // the process ends, however it ends: an abstract name leaves nothing behind). False
    // when another copy holds it.
    bool Claim();

    // Runs on the thread that called Claim, from its event loop, when a copy of the same
    // user asks for the main window. It runs inside a Qt callback, so it must not throw.
    void SetShowHandler(std::function<void()> handler);

    // Asks the copy that holds the name to show its main window; false when none took it.
    static bool RequestShow(const std::string& name = DefaultName());

  private:
    void AcceptClients();

    const std::string name_;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> showHandler_;
};
