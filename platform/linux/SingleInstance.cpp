// SingleInstance: the bus name with org.freedesktop.Application, the runtime folder's socket,
// the abstract socket, and the "show" request with its activation token.
#include "platform/linux/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

const QString kApplicationInterface = QStringLiteral("org.freedesktop.Application");
const std::string kShowRequest = "show";
// Activation tokens are short printable words (a UUID, or a startup id with a timestamp).
constexpr std::size_t kMaxToken = 256;
constexpr std::size_t kMaxRequest = kMaxToken + 16;
// A copy sends its request right after connecting; a peer that stalls is given up on.
constexpr int kReadTimeoutMs = 500;
// How long a new copy waits for the first one to take its connection or its call.
constexpr int kConnectTimeoutSeconds = 2;
constexpr int kCallTimeoutMs = 5000;
// How often a copy that waits for the first one to end asks for the name again.
constexpr int kClaimRetryMs = 50;
// Abstract names that other users hold are passed by, up to this many.
constexpr int kAbstractNames = 8;

// The object path that org.freedesktop.Application derives from the bus name.
QString ObjectPathOf(const std::string& busName) {
    QString path = QStringLiteral("/") + QString::fromStdString(busName);
    path.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

// org.freedesktop.Application on the first copy's bus connection: Activate and Open show the
// main window with the caller's activation token; the program has no actions.
class ApplicationObject : public QDBusVirtualObject {
  public:
    explicit ApplicationObject(std::function<void(const std::string&)> show)
        : show_(std::move(show)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.Application\">"
            "<method name=\"Activate\"><arg type=\"a{sv}\" name=\"platform_data\" "
            "direction=\"in\"/></method>"
            "<method name=\"Open\"><arg type=\"as\" name=\"uris\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
            "<method name=\"ActivateAction\"><arg type=\"s\" name=\"action_name\" "
            "direction=\"in\"/><arg type=\"av\" name=\"parameter\" direction=\"in\"/>"
            "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kApplicationInterface)
            return false;
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        std::optional<QVariantMap> platformData;
        if (member == QLatin1String("Activate") && message.signature() == QLatin1String("a{sv}"))
            platformData = qdbus_cast<QVariantMap>(arguments.at(0));
        else if (member == QLatin1String("Open") && message.signature() == QLatin1String("asa{sv}"))
            platformData = qdbus_cast<QVariantMap>(arguments.at(1));
        if (!platformData) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                         QStringLiteral("Only Activate and Open are supported")));
            return true;
        }
        connection.send(message.createReply());
        // The session bus is the user's own; a caller of another user is ignored all the same.
        const QDBusReply<uint> caller = connection.interface()->serviceUid(message.service());
        if (!caller.isValid() || caller.value() != getuid())
            return true;
        std::string token =
            platformData->value(QStringLiteral("activation-token")).toString().toStdString();
        if (token.empty())
            token =
                platformData->value(QStringLiteral("desktop-startup-id")).toString().toStdString();
        show_(SingleInstance::ValidToken(token) ? token : std::string());
        return true;
    }

  private:
    std::function<void(const std::string&)> show_;
};

// A socket address by path, or in the abstract namespace (a leading zero byte): the kernel
// forgets an abstract name with the last descriptor, so a crashed copy leaves nothing behind.
std::optional<sockaddr_un> AddressOf(const std::string& name, bool abstract, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (name.size() + offset >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() +
                                    (abstract ? 0 : 1));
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
int ConnectTo(const std::string& name, bool abstract) {
    socklen_t length = 0;
    const std::optional<sockaddr_un> address = AddressOf(name, abstract, length);
    if (!address)
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A full backlog makes connect wait; this bounds the wait.
    const timeval timeout{kConnectTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int result = 0;
    do {
        result = connect(fd, reinterpret_cast<const sockaddr*>(&*address), length);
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

// "show\n" or "show <token>\n": the token, or nothing when the request is not one of these.
std::optional<std::string> ParseRequest(const std::string& request) {
    if (request == kShowRequest + "\n")
        return std::string();
    const std::string prefix = kShowRequest + " ";
    if (request.size() < prefix.size() + 2 || request.compare(0, prefix.size(), prefix) != 0 ||
        request.back() != '\n')
        return std::nullopt;
    std::string token = request.substr(prefix.size(), request.size() - prefix.size() - 1);
    if (!SingleInstance::ValidToken(token))
        return std::nullopt;
    return token;
}

bool SendRequest(int fd, const std::string& token) {
    std::string request = kShowRequest;
    if (SingleInstance::ValidToken(token))
        request += " " + token;
    request += "\n";
    bool sent = false;
    if (PeerIsSameUser(fd))
        sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(request.size());
    close(fd);
    return sent;
}

// The user's runtime folder as the XDG rules have it: a folder of this user that nobody else
// may enter. Any other is not used, so that no other user can put a socket in our way.
bool PrivateFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && path.front() == '/' && lstat(path.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

bool SingleInstance::ValidToken(const std::string& token) {
    return !token.empty() && token.size() <= kMaxToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

SingleInstance::Names SingleInstance::DefaultNames() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return {kApplicationId, runtime != nullptr ? runtime : "", "sekundar"};
}

// A connection of its own: the name goes with it, and the program's other bus users never
// see this object.
SingleInstance::SingleInstance(Names names)
    : names_(std::move(names)),
      connectionName_(QStringLiteral("single-instance-%1").arg(reinterpret_cast<quintptr>(this))) {}

SingleInstance::~SingleInstance() {
    Release();
    if (connected_)
        QDBusConnection::disconnectFromBus(connectionName_);
}

bool SingleInstance::Claim() {
    if (!first_)
        first_ = ClaimFirstWay();
    return first_;
}

bool SingleInstance::ClaimWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Claim()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(kClaimRetryMs);
    }
    return true;
}

// The bus name is given back by a call that the bus answers once it is free, so a copy that
// asks for it after this gets it.
void SingleInstance::Release() {
    if (busObject_) {
        QDBusConnection bus(connectionName_);
        bus.interface()->unregisterService(QString::fromStdString(names_.busName));
        bus.unregisterObject(ObjectPathOf(names_.busName));
        busObject_.reset();
    }
    notifier_.reset();  // before its descriptor is closed
    if (listener_ >= 0)
        close(listener_);
    listener_ = -1;
    if (way_ == Way::RuntimeSocket && lock_ >= 0)
        unlink((names_.runtimeDir + "/" + names_.base + ".socket").c_str());
    if (lock_ >= 0)
        close(lock_);
    lock_ = -1;
    first_ = false;
}

bool SingleInstance::ClaimFirstWay() {
    for (auto claim : {&SingleInstance::ClaimBus, &SingleInstance::ClaimRuntimeSocket}) {
        switch ((this->*claim)()) {
            case Outcome::First:
                return true;
            case Outcome::Another:
                return false;
            case Outcome::Unavailable:
                break;
        }
    }
    return ClaimAbstractSocket();
}

// The bus grants a name to exactly one of the copies that ask for it at once. The object is
// there before the name, so that a copy that sees the name can call it at once.
SingleInstance::Outcome SingleInstance::ClaimBus() {
    if (names_.busName.empty())
        return Outcome::Unavailable;
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_);
    connected_ = true;
    if (!bus.isConnected())
        return Outcome::Unavailable;
    auto object =
        std::make_unique<ApplicationObject>([this](const std::string& token) { Show(token); });
    const QString path = ObjectPathOf(names_.busName);
    if (!bus.registerVirtualObject(path, object.get()))
        return Outcome::Unavailable;
    const QString name = QString::fromStdString(names_.busName);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        busObject_ = std::move(object);
        way_ = Way::Bus;
        return Outcome::First;
    }
    bus.unregisterObject(path);
    if (!reply.isValid())
        return Outcome::Unavailable;
    // A shared bus could let another user hold the name: then the sockets decide.
    const QDBusReply<uint> holder = bus.interface()->serviceUid(name);
    if (!holder.isValid() || holder.value() != getuid())
        return Outcome::Unavailable;
    way_ = Way::Bus;
    return Outcome::Another;
}

// A lock file decides which copy is first (the kernel drops the lock with the process, so a
// crash leaves nothing that blocks); the first copy then puts its socket beside it.
SingleInstance::Outcome SingleInstance::ClaimRuntimeSocket() {
    if (names_.base.empty() || !PrivateFolder(names_.runtimeDir))
        return Outcome::Unavailable;
    const std::string stem = names_.runtimeDir + "/" + names_.base;
    socklen_t length = 0;
    const std::string socketPath = stem + ".socket";
    const std::optional<sockaddr_un> address = AddressOf(socketPath, false, length);
    if (!address)
        return Outcome::Unavailable;
    const int lock =
        open((stem + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0)
        return Outcome::Unavailable;
    struct stat info {};
    if (fstat(lock, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
        close(lock);
        return Outcome::Unavailable;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(lock);
        if (error != EWOULDBLOCK)
            return Outcome::Unavailable;
        way_ = Way::RuntimeSocket;
        return Outcome::Another;
    }
    lock_ = lock;
    way_ = Way::RuntimeSocket;
    // What is there is a crashed copy's: the lock was free.
    unlink(socketPath.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Outcome::First;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), length) != 0) {
        // This copy is first all the same; it only cannot be called.
        close(fd);
        return Outcome::First;
    }
    Listen(fd);
    return Outcome::First;
}

// The last resort. Binding is atomic: of copies started together exactly one gets a name.
// Another user may hold our name (abstract names have no owner); the next one is taken then.
bool SingleInstance::ClaimAbstractSocket() {
    way_ = Way::AbstractSocket;
    const std::string stem = names_.base + "-" + std::to_string(getuid());
    for (int index = 0; index < kAbstractNames; ++index) {
        const std::string name = index == 0 ? stem : stem + "-" + std::to_string(index + 1);
        socklen_t length = 0;
        const std::optional<sockaddr_un> address = AddressOf(name, true, length);
        if (!address)
            break;
        // Close-on-exec: a program that this copy starts must not hold the name after it ends.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), length) == 0) {
            abstractName_ = name;
            Listen(fd);
            return true;
        }
        const int error = errno;
        close(fd);
        if (error != EADDRINUSE)
            break;
        const int other = ConnectTo(name, true);
        if (other >= 0) {
            const bool ours = PeerIsSameUser(other);
            close(other);
            if (ours) {
                abstractName_ = name;
                return false;
            }
        }
    }
    // Unix sockets do not work here (a sandbox that forbids them, no memory). A copy that
    // answers still means one is running; with none, this copy runs rather than never, since
    // nothing can tell the copies apart anyway.
    const int other = ConnectTo(stem, true);
    if (other < 0)
        return true;
    const bool ours = PeerIsSameUser(other);
    close(other);
    if (ours)
        abstractName_ = stem;
    return !ours;
}

void SingleInstance::Listen(int fd) {
    listener_ = fd;
    // Without listening this copy still holds the name; it only cannot be called.
    if (listen(fd, SOMAXCONN) == 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { AcceptClients(); });
    }
}

void SingleInstance::SetShowHandler(std::function<void(const std::string&)> handler) {
    showHandler_ = std::move(handler);
}

void SingleInstance::Show(const std::string& token) {
    if (showHandler_)
        showHandler_(token);
}

void SingleInstance::AcceptClients() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        std::optional<std::string> token;
        if (PeerIsSameUser(fd))
            token = ParseRequest(ReadRequest(fd));
        close(fd);
        if (token)
            Show(*token);
    }
}

bool SingleInstance::RequestShow(const std::string& token) {
    switch (way_) {
        case Way::None:
            return false;
        case Way::Bus: {
            QDBusConnection bus(connectionName_);
            QDBusMessage call = QDBusMessage::createMethodCall(
                QString::fromStdString(names_.busName), ObjectPathOf(names_.busName),
                kApplicationInterface, QStringLiteral("Activate"));
            QVariantMap platformData;
            if (ValidToken(token)) {
                platformData.insert(QStringLiteral("activation-token"),
                                    QString::fromStdString(token));
                platformData.insert(QStringLiteral("desktop-startup-id"),
                                    QString::fromStdString(token));
            }
            call << platformData;
            // The event loop runs while waiting: the first copy may be this very process.
            return bus.call(call, QDBus::BlockWithGui, kCallTimeoutMs).type() ==
                   QDBusMessage::ReplyMessage;
        }
        case Way::RuntimeSocket: {
            // The first copy holds the lock a moment before its socket listens.
            const std::string path = names_.runtimeDir + "/" + names_.base + ".socket";
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::seconds(kConnectTimeoutSeconds);
            for (;;) {
                struct stat info {};
                if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
                    info.st_uid == getuid()) {
                    const int fd = ConnectTo(path, false);
                    if (fd >= 0)
                        return SendRequest(fd, token);
                }
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                QThread::msleep(20);
            }
        }
        case Way::AbstractSocket: {
            if (abstractName_.empty())
                return false;
            const int fd = ConnectTo(abstractName_, true);
            return fd >= 0 && SendRequest(fd, token);
        }
    }
    return false;
}
