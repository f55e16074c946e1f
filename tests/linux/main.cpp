// Test runner of the Linux services: a Qt event loop, a private system bus, and the
// helper modes in which tests start copies of this program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/linux/QtLocaleTimeFormat.h"
#include "platform/linux/SingleInstance.h"
#include "tests/linux/PrivateBus.h"

namespace {

// Takes every free file descriptor, so that socket calls fail; returns them.
std::vector<int> UseUpDescriptors() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
    setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> taken;
    for (int fd = open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
         fd = open("/dev/null", O_RDONLY | O_CLOEXEC))
        taken.push_back(fd);
    return taken;
}

// A copy that waits for "go" on stdin, claims the names (bus name, runtime folder, base; "-"
// leaves one out), prints "first" or "another" and keeps what it claimed until stdin closes;
// "--without-sockets" claims with no descriptor left to make a socket.
int HoldInstance(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto name = [](const char* value) { return std::string(value) == "-" ? "" : value; };
    SingleInstance instance({name(argv[2]), name(argv[3]), name(argv[4])});
    std::string line;
    if (!std::getline(std::cin, line))
        return 1;
    std::vector<int> taken;
    if (argc == 6 && std::string(argv[5]) == "--without-sockets")
        taken = UseUpDescriptors();
    const bool first = instance.Claim();
    // The sanitizers' own checks need descriptors too.
    for (const int fd : taken)
        close(fd);
    std::cout << (first ? "first" : "another") << std::endl;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

// Prints the time items of the locale that the environment gives.
int PrintTimeFormat(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const TimeFormat format = QtLocaleTimeFormat().Current();
    std::cout << "leadingZero=" << format.leadingZero << " clock24=" << format.clock24
              << " designatorFirst=" << format.designatorFirst << " separator=" << format.separator
              << " am=" << format.am << " pm=" << format.pm << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "--hold-instance")
        return HoldInstance(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "--print-time-format")
        return PrintTimeFormat(argc, argv);

    // Both buses point at the private one, so that nothing started here launches a bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", PrivateBus::Instance().Address().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", PrivateBus::Instance().Address().toUtf8());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    PrivateBus::Instance().Start();
    const int result = RUN_ALL_TESTS();
    PrivateBus::Instance().Stop();
    return result;
}
