// One running copy per user, as the desktop keeps it: a well-known name on the session bus
// (org.freedesktop.Application), else a socket in $XDG_RUNTIME_DIR, else an abstract socket.
// A later copy asks the holder to show its main window, handing on its activation token.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QString>

class QSocketNotifier;
class QDBusVirtualObject;

class SingleInstance {
  public:
    // The program's id: its bus name, the name of its desktop entry and of its metadata.
    static constexpr const char* kApplicationId = "io.github.sekundar.Sekundar";

    // Where the copies of one user meet. An empty field leaves that way out.
    struct Names {
        std::string busName;     // the well-known name on the session bus
        std::string runtimeDir;  // the user's private folder for the socket
        std::string base;        // the socket's file name there, and the abstract name's stem
    };
    // The application id on the session bus, $XDG_RUNTIME_DIR, "sekundar".
    static Names DefaultNames();

    enum class Way { None, Bus, RuntimeSocket, AbstractSocket };

    explicit SingleInstance(Names names = DefaultNames());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the first copy; it then holds its name until it is destroyed or lets
    // go (or the process ends, however it ends: nothing it leaves behind blocks the next start).
    // False when another copy of the same user holds it; a name held by another user is passed
    // by. Asked again after false, it checks afresh.
    bool Claim();
    // Claims again and again for up to `limit`, while another copy holds the name.
    bool ClaimWithin(std::chrono::milliseconds limit);
    // Gives up the name, the socket and the lock: a copy that claims from now on is the first,
    // and requests to show reach nobody.
    void Release();
    // The way by which Claim found the first copy (this one or another).
    Way Claimed() const { return way_; }

    // Runs on the thread that called Claim, from its event loop, when a copy of the same user
    // asks for the main window; its argument is that copy's activation token, or empty. It
    // runs inside a Qt callback, so it must not throw.
    void SetShowHandler(std::function<void(const std::string& token)> handler);

    // After a Claim that returned false: asks the copy that holds the name to show its main
    // window with the given activation token; false when none took the request.
    bool RequestShow(const std::string& token);

    // Whether a token is one that copies hand on: a short printable word without spaces, as
    // activation tokens and startup ids are (a UUID, or a name with a timestamp).
    static bool ValidToken(const std::string& token);

  private:
    enum class Outcome { First, Another, Unavailable };
    bool ClaimFirstWay();
    Outcome ClaimBus();
    Outcome ClaimRuntimeSocket();
    bool ClaimAbstractSocket();
    void Listen(int fd);
    void AcceptClients();
    void Show(const std::string& token);

    const Names names_;
    const QString connectionName_;
    bool connected_ = false;
    Way way_ = Way::None;
    bool first_ = false;
    std::string abstractName_;  // the abstract name this copy holds or found
    int lock_ = -1;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QDBusVirtualObject> busObject_;
    std::function<void(const std::string&)> showHandler_;
};
