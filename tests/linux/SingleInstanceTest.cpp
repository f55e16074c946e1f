// Single instance: one copy per user holds the name, later copies hand over "show" with their
// activation token; over the session bus, a socket in the runtime folder or an abstract socket.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/linux/SingleInstance.h"
#include "tests/linux/EventLoop.h"
#include "tests/linux/PrivateBus.h"
#include "tests/linux/TempDir.h"

namespace {

std::string TestName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Short: a socket's path has room for about a hundred bytes.
    const std::size_t hash =
        std::hash<std::string>{}(std::string(test->test_suite_name()) + "." + test->name());
    return "sekundar-test-" + std::to_string(getpid()) + "-" + std::to_string(hash % 1'000'000'007);
}

// The abstract name that the copies of this user meet at, for TestName() as the stem.
std::string AbstractName() {
    return TestName() + "-" + std::to_string(getuid());
}

enum class Via { Bus, RuntimeSocket, AbstractSocket };

// Names that only this test uses; each leaves out the ways before the one it tests.
SingleInstance::Names NamesVia(Via via, const std::string& runtimeDir) {
    const std::string base = TestName();
    switch (via) {
        case Via::Bus: {
            std::string bus = "io.github.sekundar.Test.p" + base.substr(base.find("test-") + 5);
            std::replace(bus.begin(), bus.end(), '-', '_');
            return {bus, "", base};
        }
        case Via::RuntimeSocket:
            return {"", runtimeDir, base};
        case Via::AbstractSocket:
            break;
    }
    return {"", "", base};
}

// How a way appears in the test's name and in its messages.
std::string NameOf(Via via) {
    switch (via) {
        case Via::Bus:
            return "Bus";
        case Via::RuntimeSocket:
            return "RuntimeSocket";
        case Via::AbstractSocket:
            break;
    }
    return "AbstractSocket";
}

void PrintTo(Via via, std::ostream* out) {
    *out << NameOf(via);
}

SingleInstance::Way WayOf(Via via) {
    switch (via) {
        case Via::Bus:
            return SingleInstance::Way::Bus;
        case Via::RuntimeSocket:
            return SingleInstance::Way::RuntimeSocket;
        case Via::AbstractSocket:
            break;
    }
    return SingleInstance::Way::AbstractSocket;
}

// A copy of this test program in its --hold-instance mode.
class Copy {
  public:
    explicit Copy(const SingleInstance::Names& names, bool withoutSockets = false) {
        // "-" stands for a way left out.
        const auto argument = [](const std::string& value) {
            return QString::fromStdString(value.empty() ? "-" : value);
        };
        QStringList arguments = {QStringLiteral("--hold-instance"), argument(names.busName),
                                 argument(names.runtimeDir), argument(names.base)};
        if (withoutSockets)
            arguments << QStringLiteral("--without-sockets");
        StartChild(process_, QCoreApplication::applicationFilePath(), arguments);
    }
    ~Copy() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10'000))
            process_.kill();
        process_.waitForFinished(10'000);
    }
    void Go() { process_.write("go\n"); }
    // "first" or "another".
    std::string Answer() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10'000))
                return "no answer";
        }
        return process_.readLine().trimmed().toStdString();
    }
    void Kill() {
        process_.kill();
        process_.waitForFinished(10'000);
    }

  private:
    QProcess process_;
};

int ConnectRaw(const std::string& name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TEST(SingleInstanceTest, TheNamesAreTheApplicationIdAndTheUsersRuntimeFolder) {
    const SingleInstance::Names names = SingleInstance::DefaultNames();
    EXPECT_EQ(names.busName, "io.github.sekundar.Sekundar");
    EXPECT_EQ(names.runtimeDir, qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString());
    EXPECT_EQ(names.base, "sekundar");
}

TEST(SingleInstanceTest, NoCopyTakesAShowRequestWhenNoneRuns) {
    SingleInstance never(NamesVia(Via::AbstractSocket, ""));
    EXPECT_FALSE(never.RequestShow(""));
}

// Every way, the same behaviour: the first copy holds the name until it goes, and a later copy
// hands it "show" with the activation token.
class SingleInstanceWayTest : public ::testing::TestWithParam<Via> {
  protected:
    SingleInstance::Names Names() const { return NamesVia(GetParam(), runtime_.Path()); }

  private:
    TempDir runtime_;
};

TEST_P(SingleInstanceWayTest, ASecondClaimSeesTheFirstAndTheNameIsFreeAfterIt) {
    auto first = std::make_unique<SingleInstance>(Names());
    ASSERT_TRUE(first->Claim());
    EXPECT_EQ(first->Claimed(), WayOf(GetParam()));
    SingleInstance second(Names());
    EXPECT_FALSE(second.Claim());
    EXPECT_EQ(second.Claimed(), WayOf(GetParam()));
    first.reset();
    SingleInstance third(Names());
    EXPECT_TRUE(third.Claim());
    EXPECT_EQ(third.Claimed(), WayOf(GetParam()));
}

TEST_P(SingleInstanceWayTest, TheShowRequestReachesTheFirstCopyWithItsToken) {
    SingleInstance first(Names());
    ASSERT_TRUE(first.Claim());
    std::vector<std::string> shown;
    first.SetShowHandler([&shown](const std::string& token) { shown.push_back(token); });
    SingleInstance second(Names());
    ASSERT_FALSE(second.Claim());
    const std::string token = "launcher-token_1234-TIME5678";
    ASSERT_TRUE(second.RequestShow(token));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown.size() == 1; }));
    // A token that cannot be one is not handed on; the window is shown all the same.
    for (const std::string& other :
         {std::string(), std::string("two words"), std::string(300, 'x')})
        ASSERT_TRUE(second.RequestShow(other));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown.size() == 4; }));
    EXPECT_EQ(shown, (std::vector<std::string>{token, "", "", ""}));
}

// A copy that begins to end lets go at once, while its process still runs: a copy that asks
// meanwhile reaches nobody, and asking for the name again, it is the first.
TEST_P(SingleInstanceWayTest, ACopyThatLetsGoTakesNoRequestAndTheNextClaimIsFirst) {
    SingleInstance ending(Names());
    ASSERT_TRUE(ending.Claim());
    int shown = 0;
    ending.SetShowHandler([&shown](const std::string&) { ++shown; });
    SingleInstance starting(Names());
    ASSERT_FALSE(starting.Claim());
    EXPECT_FALSE(starting.ClaimWithin(std::chrono::milliseconds(100)));

    ending.Release();
    EXPECT_FALSE(starting.RequestShow(""));
    EXPECT_TRUE(starting.ClaimWithin(std::chrono::milliseconds(0)));
    EXPECT_EQ(starting.Claimed(), WayOf(GetParam()));
    SingleInstance later(Names());
    EXPECT_FALSE(later.Claim());
    EXPECT_TRUE(later.RequestShow(""));
    RunEvents(300);
    EXPECT_EQ(shown, 0);
}

TEST_P(SingleInstanceWayTest, AKilledCopyLeavesNothingBehind) {
    Copy holder(Names());
    holder.Go();
    ASSERT_EQ(holder.Answer(), "first");
    SingleInstance meanwhile(Names());
    EXPECT_FALSE(meanwhile.Claim());
    holder.Kill();
    SingleInstance next(Names());
    EXPECT_TRUE(next.Claim());
    EXPECT_EQ(next.Claimed(), WayOf(GetParam()));
}

TEST_P(SingleInstanceWayTest, TenCopiesStartedAtOnceLeaveOneFirst) {
    std::vector<std::unique_ptr<Copy>> copies;
    for (int i = 0; i < 10; ++i)
        copies.push_back(std::make_unique<Copy>(Names()));
    for (auto& copy : copies)
        copy->Go();
    int first = 0;
    int another = 0;
    for (auto& copy : copies) {
        const std::string answer = copy->Answer();
        first += answer == "first";
        another += answer == "another";
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(another, 9);
}

INSTANTIATE_TEST_SUITE_P(Ways, SingleInstanceWayTest,
                         ::testing::Values(Via::Bus, Via::RuntimeSocket, Via::AbstractSocket),
                         [](const ::testing::TestParamInfo<Via>& info) {
                             return NameOf(info.param);
                         });

// The ways are tried in turn: a way that is not there passes on to the next.
TEST(SingleInstanceTest, EachWayThatIsMissingPassesOnToTheNext) {
    TempDir runtime;
    TempDir open;
    ASSERT_EQ(chmod(open.Path().c_str(), 0755), 0);
    const std::string bus = NamesVia(Via::Bus, "").busName;
    struct Case {
        SingleInstance::Names names;
        SingleInstance::Way way;
    };
    const Case cases[] = {
        {{bus, runtime.Path(), TestName()}, SingleInstance::Way::Bus},
        {{"", runtime.Path(), TestName()}, SingleInstance::Way::RuntimeSocket},
        // Other users may enter a folder like this one: it is not used.
        {{"", open.Path(), TestName()}, SingleInstance::Way::AbstractSocket},
        {{"", "relative/folder", TestName()}, SingleInstance::Way::AbstractSocket},
        {{"", runtime.Path() + "/missing", TestName()}, SingleInstance::Way::AbstractSocket},
    };
    for (const Case& test : cases) {
        SingleInstance instance(test.names);
        EXPECT_TRUE(instance.Claim());
        EXPECT_EQ(instance.Claimed(), test.way) << test.names.runtimeDir;
    }
}

TEST(SingleInstanceTest, TheRuntimeSocketIsTheUsersOwnAndGoesWithTheCopy) {
    TempDir runtime;
    const std::string socket = runtime.Path() + "/" + TestName() + ".socket";
    {
        SingleInstance first(NamesVia(Via::RuntimeSocket, runtime.Path()));
        ASSERT_TRUE(first.Claim());
        struct stat info {};
        ASSERT_EQ(lstat(socket.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_uid, getuid());
    }
    struct stat info {};
    EXPECT_NE(lstat(socket.c_str(), &info), 0);
}

// Only the user's own socket gets the request: the runtime folder is closed to others, and a
// socket that belongs to someone else all the same is not trusted.
TEST(SingleInstanceTest, NoRequestGoesToARuntimeSocketOfAnotherUser) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    TempDir runtime;
    SingleInstance first(NamesVia(Via::RuntimeSocket, runtime.Path()));
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown](const std::string&) { ++shown; });
    SingleInstance second(NamesVia(Via::RuntimeSocket, runtime.Path()));
    ASSERT_FALSE(second.Claim());
    const std::string socket = runtime.Path() + "/" + TestName() + ".socket";
    ASSERT_EQ(lchown(socket.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(second.RequestShow(""));
    ASSERT_EQ(lchown(socket.c_str(), getuid(), getgid()), 0);
    EXPECT_TRUE(second.RequestShow(""));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown == 1; }));
}

// The first copy on the bus is an org.freedesktop.Application: Activate takes either token
// key; it has no actions.
TEST(SingleInstanceTest, TheBusObjectIsAnApplication) {
    const SingleInstance::Names names = NamesVia(Via::Bus, "");
    SingleInstance first(names);
    ASSERT_TRUE(first.Claim());
    std::vector<std::string> shown;
    first.SetShowHandler([&shown](const std::string& token) { shown.push_back(token); });

    // A separate connection, as another process has.
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                           QString::fromStdString(TestName()));
    ASSERT_TRUE(caller.isConnected());
    QString path = QString::fromStdString("/" + names.busName);
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    const auto call = [&](const QString& member, const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QString::fromStdString(names.busName), path,
                                           QStringLiteral("org.freedesktop.Application"), member);
        message.setArguments(arguments);
        QDBusPendingCall pending = caller.asyncCall(message);
        EXPECT_TRUE(EventuallyTrue([&pending] { return pending.isFinished(); }));
        return pending.reply();
    };
    const QVariantMap startupId = {{QStringLiteral("desktop-startup-id"), QStringLiteral("id_1")}};
    EXPECT_EQ(call(QStringLiteral("Activate"), {startupId}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(QStringLiteral("Open"), {QStringList(), QVariantMap()}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(QStringLiteral("ActivateAction"),
                   {QStringLiteral("quit"), QVariantList(), QVariantMap()})
                  .type(),
              QDBusMessage::ErrorMessage);
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"id_1", ""}));

    QDBusMessage introspect = QDBusMessage::createMethodCall(
        QString::fromStdString(names.busName), path,
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    QDBusPendingCall pending = caller.asyncCall(introspect);
    ASSERT_TRUE(EventuallyTrue([&pending] { return pending.isFinished(); }));
    const QString xml = pending.reply().arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"Activate\">"))) << xml.toStdString();
    QDBusConnection::disconnectFromBus(QString::fromStdString(TestName()));
}

TEST(SingleInstanceTest, OnlyTheShowRequestShows) {
    SingleInstance first(NamesVia(Via::AbstractSocket, ""));
    ASSERT_TRUE(first.Claim());
    std::vector<std::string> shown;
    first.SetShowHandler([&shown](const std::string& token) { shown.push_back(token); });
    for (const std::string request :
         {"hide\n", "show", "showshow\n", "show \n", "show a b\n", "show token"}) {
        const int fd = ConnectRaw(AbstractName());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
        close(fd);
    }
    // All connections wait in the backlog until the event loop runs, and one wake-up takes
    // them all: once anything shows, every request has been answered.
    SingleInstance second(NamesVia(Via::AbstractSocket, ""));
    ASSERT_FALSE(second.Claim());
    ASSERT_TRUE(second.RequestShow("t"));
    EXPECT_TRUE(EventuallyTrue([&shown] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<std::string>{"t"});
}

TEST(SingleInstanceTest, AConnectionThatSaysNothingDoesNotBlockTheNextRequest) {
    SingleInstance first(NamesVia(Via::AbstractSocket, ""));
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown](const std::string&) { ++shown; });
    const int silent = ConnectRaw(AbstractName());
    ASSERT_GE(silent, 0);
    SingleInstance second(NamesVia(Via::AbstractSocket, ""));
    ASSERT_FALSE(second.Claim());
    ASSERT_TRUE(second.RequestShow(""));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown == 1; }));
    close(silent);
}

// A copy whose sockets fail cannot see the one that runs; it runs too rather than never.
TEST(SingleInstanceTest, ACopyWhoseSocketsFailStillRuns) {
    SingleInstance running(NamesVia(Via::AbstractSocket, ""));
    ASSERT_TRUE(running.Claim());
    Copy copy(NamesVia(Via::AbstractSocket, ""), true);
    copy.Go();
    EXPECT_EQ(copy.Answer(), "first");
}

// Abstract names have no file permissions, so the peer's user is checked both ways.
TEST(SingleInstanceTest, AnotherUsersRequestIsIgnored) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    SingleInstance first(NamesVia(Via::AbstractSocket, ""));
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown](const std::string&) { ++shown; });

    const std::string name = AbstractName();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls after fork: this process has other threads.
        if (setuid(65534) != 0)
            _exit(2);
        const int fd = ConnectRaw(name);
        _exit(fd >= 0 && write(fd, "show\n", 5) == 5 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // As above, the other user's connection is taken in the same wake-up as this one.
    SingleInstance second(NamesVia(Via::AbstractSocket, ""));
    ASSERT_FALSE(second.Claim());
    ASSERT_TRUE(second.RequestShow(""));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown >= 1; }));
    EXPECT_EQ(shown, 1);
}

// Another user who holds our abstract name neither gets our request nor keeps us from
// running: the copies of this user meet at the next name.
TEST(SingleInstanceTest, ANameHeldByAnotherUserIsPassedBy) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    int ready[2];
    int finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    const std::string name = AbstractName();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(finish[1]);
        if (setuid(65534) != 0)
            _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 8) != 0)
            _exit(3);
        char byte = 'r';
        if (write(ready[1], &byte, 1) != 1)
            _exit(4);
        // Holds the name until the test is done; a request would be read here.
        if (read(finish[0], &byte, 1) < 0)
            _exit(5);
        const int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        const int peer = accept(fd, nullptr, nullptr);
        char request[8] = {};
        const bool heard = peer >= 0 && read(peer, request, sizeof request) > 0;
        _exit(heard ? 6 : 0);
    }
    close(ready[1]);
    close(finish[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    SingleInstance first(NamesVia(Via::AbstractSocket, ""));
    EXPECT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown](const std::string&) { ++shown; });
    SingleInstance second(NamesVia(Via::AbstractSocket, ""));
    EXPECT_FALSE(second.Claim());
    EXPECT_TRUE(second.RequestShow(""));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown == 1; }));

    close(finish[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
