// What one connection probe costs (it runs once a second): wall and CPU time per call
// against the NetworkManager stand-in with two active connections, and on sysfs alone.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

#include "platform/linux/ConnectionProbe.h"
#include "tests/linux/NetworkManagerStandIn.h"
#include "tests/linux/PrivateBus.h"

namespace {

constexpr int kCalls = 2000;

void Measure(const char* what, ConnectionProbe& probe) {
    ConnectionState state;
    probe.Query(state);  // the first call connects and reads the proxy settings
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < kCalls; ++i)
        probe.Query(state);
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / kCalls;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count() /
        kCalls;
    std::printf("%-40s modem=%d lan=%d  %.3f ms wall, %.3f ms CPU per call\n", what, state.modem,
                state.lan, wallMs, cpuMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", PrivateBus::Instance().Address().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", PrivateBus::Instance().Address().toUtf8());
    QCoreApplication app(argc, argv);
    PrivateBus::Instance().Start();
    {
        ConnectionProbe probe;
        Measure("sysfs (no NetworkManager)", probe);
    }
    {
        NetworkManagerStandIn networkManager;
        networkManager.Add("802-3-ethernet", NetworkManagerStandIn::kActivated);
        networkManager.Add("gsm", NetworkManagerStandIn::kActivated);
        ConnectionProbe probe;
        Measure("NetworkManager stand-in, 2 connections", probe);
    }
    PrivateBus::Instance().Stop();
    return 0;
}
