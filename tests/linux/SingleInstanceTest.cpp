// Single instance: one copy per user holds the name, later copies hand over "show".
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/linux/SingleInstance.h"
#include "tests/linux/PrivateBus.h"

namespace {

std::string TestName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return "sekundar-test-" + std::to_string(getpid()) + "-" + test->name();
}

// Runs the event loop until the condition holds or ten seconds have passed.
bool EventuallyTrue(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A copy of this test program in its --hold-instance mode.
class Copy {
  public:
    explicit Copy(const std::string& name, bool withoutSockets = false) {
        QStringList arguments = {QStringLiteral("--hold-instance"), QString::fromStdString(name)};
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

TEST(SingleInstanceTest, TheNameBelongsToTheUser) {
    EXPECT_EQ(SingleInstance::DefaultName(), "sekundar-" + std::to_string(getuid()));
}

TEST(SingleInstanceTest, ASecondClaimSeesTheFirstAndTheNameIsFreeAfterIt) {
    auto first = std::make_unique<SingleInstance>(TestName());
    ASSERT_TRUE(first->Claim());
    SingleInstance second(TestName());
    EXPECT_FALSE(second.Claim());
    first.reset();
    SingleInstance third(TestName());
    EXPECT_TRUE(third.Claim());
}

TEST(SingleInstanceTest, TheShowRequestReachesTheFirstCopy) {
    SingleInstance first(TestName());
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown] { ++shown; });
    ASSERT_TRUE(SingleInstance::RequestShow(TestName()));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown == 1; }));
    ASSERT_TRUE(SingleInstance::RequestShow(TestName()));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown == 2; }));
}

TEST(SingleInstanceTest, NoCopyTakesAShowRequestWhenNoneRuns) {
    EXPECT_FALSE(SingleInstance::RequestShow(TestName()));
}

TEST(SingleInstanceTest, OnlyTheShowRequestShows) {
    SingleInstance first(TestName());
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown] { ++shown; });
    for (const std::string request : {"hide\n", "show", "showshow\n", "show \n"}) {
        const int fd = ConnectRaw(TestName());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
        close(fd);
    }
    // All connections wait in the backlog until the event loop runs, and one wake-up takes
    // them all: once anything shows, every request has been answered.
    ASSERT_TRUE(SingleInstance::RequestShow(TestName()));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown >= 1; }));
    EXPECT_EQ(shown, 1);
}

TEST(SingleInstanceTest, AConnectionThatSaysNothingDoesNotBlockTheNextRequest) {
    SingleInstance first(TestName());
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown] { ++shown; });
    const int silent = ConnectRaw(TestName());
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(SingleInstance::RequestShow(TestName()));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown == 1; }));
    close(silent);
}

TEST(SingleInstanceTest, AKilledCopyLeavesNothingBehind) {
    Copy holder(TestName());
    holder.Go();
    ASSERT_EQ(holder.Answer(), "first");
    SingleInstance meanwhile(TestName());
    EXPECT_FALSE(meanwhile.Claim());
    holder.Kill();
    SingleInstance next(TestName());
    EXPECT_TRUE(next.Claim());
}

TEST(SingleInstanceTest, TenCopiesStartedAtOnceLeaveOneFirst) {
    std::vector<std::unique_ptr<Copy>> copies;
    for (int i = 0; i < 10; ++i)
        copies.push_back(std::make_unique<Copy>(TestName()));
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

// A copy whose sockets fail cannot see the one that runs; it runs too rather than never.
TEST(SingleInstanceTest, ACopyWhoseSocketsFailStillRuns) {
    SingleInstance running(TestName());
    ASSERT_TRUE(running.Claim());
    Copy copy(TestName(), true);
    copy.Go();
    EXPECT_EQ(copy.Answer(), "first");
}

// Abstract names have no file permissions, so the peer's user is checked both ways.
TEST(SingleInstanceTest, AnotherUsersRequestIsIgnored) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    SingleInstance first(TestName());
    ASSERT_TRUE(first.Claim());
    int shown = 0;
    first.SetShowHandler([&shown] { ++shown; });

    const std::string name = TestName();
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
    ASSERT_TRUE(SingleInstance::RequestShow(TestName()));
    EXPECT_TRUE(EventuallyTrue([&shown] { return shown >= 1; }));
    EXPECT_EQ(shown, 1);
}

TEST(SingleInstanceTest, NoRequestGoesToANameHeldByAnotherUser) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    int ready[2];
    int finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    const std::string name = TestName();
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
        // Holds the name until the test is done.
        if (read(finish[0], &byte, 1) < 0)
            _exit(5);
        _exit(0);
    }
    close(ready[1]);
    close(finish[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(SingleInstance::RequestShow(name));
    close(finish[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
