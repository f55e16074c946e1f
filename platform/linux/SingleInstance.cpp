// SingleInstance: the abstract socket "sekundar-<uid>" and the "show" request.
#include "platform/linux/SingleInstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace {

const std::string kShowRequest = "show\n";
constexpr std::size_t kMaxRequest = 64;
// A copy sends its request right after connecting; a peer that stalls is given up on.
constexpr int kReadTimeoutMs = 500;
// How long a new copy waits for the first one to take its connection.
constexpr int kConnectTimeoutSeconds = 2;

// The name in the abstract namespace (a leading zero byte): the kernel forgets it with
// the last descriptor, so a crashed copy leaves nothing that blocks the next start.
sockaddr_un AbstractAddress(const std::string& name, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t size = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), size);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

// Abstract names carry no file permissions: any user could connect or hold one.
bool PeerIsSameUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == getuid();
}

// A connection to the copy that holds the name, or -1 when none takes it.
int ConnectTo(const std::string& name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A full backlog makes connect wait; this bounds the wait.
    const timeval timeout{kConnectTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    socklen_t length = 0;
    const sockaddr_un address = AbstractAddress(name, length);
    int result = 0;
    do {
        result = connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads one request line from a connected copy, giving up after kReadTimeoutMs.
std::string ReadRequest(int fd) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    std::string request;
    while (request.size() <= kMaxRequest && request.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[kMaxRequest];
        const ssize_t size = read(fd, buffer, sizeof buffer);
        if (size < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (size <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(size));
    }
    return request;
}

}  // namespace

std::string SingleInstance::DefaultName() {
    return "sekundar-" + std::to_string(getuid());
}

SingleInstance::SingleInstance(std::string name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    notifier_.reset();  // before its descriptor is closed
    if (listener_ >= 0)
        close(listener_);
}

bool SingleInstance::Claim() {
    if (listener_ >= 0)
        return true;
    // Close-on-exec: a program that this copy starts must not hold the name after it ends.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0) {
        socklen_t length = 0;
        const sockaddr_un address = AbstractAddress(name_, length);
        // Binding is atomic: of copies started together exactly one gets the name.
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            listener_ = fd;
            // Without listening this copy still holds the name; it only cannot be called.
            if (listen(fd, SOMAXCONN) == 0) {
                notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
                QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                                 [this] { AcceptClients(); });
            }
            return true;
        }
        const int error = errno;
        close(fd);
        if (error == EADDRINUSE)
            return false;
    }
    // Unix sockets do not work here (a sandbox that forbids them, no memory). A copy that
    // answers still means one is running; with none, this copy runs rather than never,
    // since nothing can tell the copies apart anyway.
    const int other = ConnectTo(name_);
    if (other < 0)
        return true;
    close(other);
    return false;
}

void SingleInstance::SetShowHandler(std::function<void()> handler) {
    showHandler_ = std::move(handler);
}

void SingleInstance::AcceptClients() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        const bool show = PeerIsSameUser(fd) && ReadRequest(fd) == kShowRequest;
        close(fd);
        if (show && showHandler_)
            showHandler_();
    }
}

bool SingleInstance::RequestShow(const std::string& name) {
    const int fd = ConnectTo(name);
    if (fd < 0)
        return false;
    bool sent = false;
    if (PeerIsSameUser(fd)) {
        sent = send(fd, kShowRequest.data(), kShowRequest.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(kShowRequest.size());
    }
    close(fd);
    return sent;
}
