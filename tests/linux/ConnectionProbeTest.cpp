// The connection probe against a NetworkManager stand-in on a private bus and a fake sysfs.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/ConnectionProbe.h"
#include "tests/linux/FakeSysfs.h"
#include "tests/linux/NetworkManagerStandIn.h"
#include "tests/linux/PrivateBus.h"

namespace {

using StandIn = NetworkManagerStandIn;

class ConnectionProbeTest : public ::testing::Test {
  protected:
    ConnectionProbeTest() {
        sources.sysfsRoot = sysfs.Path();
        sources.proxy.environment = [this](const std::string& name) {
            const auto it = environment.find(name);
            return it == environment.end() ? std::string() : it->second;
        };
        sources.proxy.gsettings.clear();
        sources.proxy.dconfDatabase.clear();
        sources.proxy.kioslaverc.clear();
    }

    ConnectionState Probe(bool expectedAnswer = true) {
        ConnectionState state;
        EXPECT_EQ(probe->Query(state), expectedAnswer);
        return state;
    }

    TempDir sysfs;
    std::map<std::string, std::string> environment;
    ConnectionProbe::Sources sources;
    std::unique_ptr<ConnectionProbe> probe;
};

struct Active {
    const char* type;
    uint state;
    const char* bluetoothType = "";
};

struct NetworkManagerCase {
    const char* what;
    std::vector<Active> connections;
    bool modem;
    bool lan;
};

}  // namespace

TEST_F(ConnectionProbeTest, NetworkManagerConnectionsCountByTypeWhenActivated) {
    const std::vector<NetworkManagerCase> cases = {
        {"no connection", {}, false, false},
        {"ethernet only", {{"802-3-ethernet", StandIn::kActivated}}, false, true},
        {"wifi only", {{"802-11-wireless", StandIn::kActivated}}, false, true},
        {"gsm activated", {{"gsm", StandIn::kActivated}}, true, false},
        {"cdma activated", {{"cdma", StandIn::kActivated}}, true, false},
        {"pppoe activated", {{"pppoe", StandIn::kActivated}}, true, false},
        {"adsl activated", {{"adsl", StandIn::kActivated}}, true, false},
        {"bluetooth dun", {{"bluetooth", StandIn::kActivated, "dun"}}, true, false},
        {"bluetooth pan", {{"bluetooth", StandIn::kActivated, "panu"}}, false, true},
        {"gsm still activating", {{"gsm", StandIn::kActivating}}, false, false},
        {"gsm deactivated", {{"gsm", StandIn::kDeactivated}}, false, false},
        {"loopback profile", {{"loopback", StandIn::kActivated}}, false, false},
        {"ethernet and gsm",
         {{"802-3-ethernet", StandIn::kActivated}, {"gsm", StandIn::kActivated}},
         true,
         true},
    };
    // The kernel's LAN interfaces add nothing to what NetworkManager answers.
    AddInterface(sysfs, {"eth0", 1, "0x1003", "up", ""});
    for (const NetworkManagerCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn networkManager;
        for (const Active& active : c.connections)
            networkManager.Add(active.type, active.state, active.bluetoothType);
        probe = std::make_unique<ConnectionProbe>(sources);
        const ConnectionState state = Probe();
        EXPECT_EQ(state.modem, c.modem);
        EXPECT_EQ(state.lan, c.lan);
        EXPECT_FALSE(state.proxy);
    }
}

TEST_F(ConnectionProbeTest, AConnectionThatGoesDownIsNoLongerCounted) {
    StandIn networkManager;
    probe = std::make_unique<ConnectionProbe>(sources);
    const QString gsm = networkManager.Add("gsm", StandIn::kActivating);
    EXPECT_FALSE(Probe().modem);
    networkManager.SetState(gsm, StandIn::kActivated);
    EXPECT_TRUE(Probe().modem);
    networkManager.SetState(gsm, StandIn::kDeactivated);
    EXPECT_FALSE(Probe().modem);
    networkManager.Remove(gsm);
    EXPECT_FALSE(Probe().modem);
    networkManager.Add("802-3-ethernet", StandIn::kActivated);
    const ConnectionState state = Probe();
    EXPECT_FALSE(state.modem);
    EXPECT_TRUE(state.lan);
}

// NetworkManager numbers its objects from 1 again after a restart: what the probe knew
// about a path before must not carry over.
TEST_F(ConnectionProbeTest, ARestartedNetworkManagerIsAskedAfresh) {
    probe = std::make_unique<ConnectionProbe>(sources);
    {
        StandIn networkManager;
        networkManager.Add("gsm", StandIn::kActivated);
        EXPECT_TRUE(Probe().modem);
    }
    StandIn restarted;
    restarted.Add("802-3-ethernet", StandIn::kActivated);
    const ConnectionState state = Probe();
    EXPECT_FALSE(state.modem);
    EXPECT_TRUE(state.lan);
}

TEST_F(ConnectionProbeTest, WithoutNetworkManagerTheInterfacesCount) {
    AddInterface(sysfs, {"lo", 772, "0x9", "unknown", ""});
    AddInterface(sysfs, {"ppp0", 512, "0x10d1", "unknown", ""});
    probe = std::make_unique<ConnectionProbe>(sources);
    ConnectionState state = Probe();
    EXPECT_TRUE(state.modem);
    EXPECT_FALSE(state.lan);

    // NetworkManager coming up later answers for its connections; the link it does not manage
    // still counts.
    StandIn networkManager;
    networkManager.Add("802-3-ethernet", StandIn::kActivated);
    state = Probe();
    EXPECT_TRUE(state.modem);
    EXPECT_TRUE(state.lan);

    networkManager.Stop();
    EXPECT_TRUE(Probe().modem);
}

// A modem link brought up outside NetworkManager (pppd, wvdial, a wwan device it does not
// manage) counts while NetworkManager runs; one that is down does not.
TEST_F(ConnectionProbeTest, AModemLinkOutsideNetworkManagerCounts) {
    const std::vector<std::pair<FakeInterface, bool>> cases = {
        {{"ppp0", 512, "0x10d1", "unknown", ""}, true},
        {{"wwan0", 1, "0x1003", "up", "DEVTYPE=wwan\n"}, true},
        {{"ppp1", 512, "0x1090", "unknown", ""}, false},
    };
    for (const auto& [interface, modem] : cases) {
        SCOPED_TRACE(interface.name);
        TempDir root;
        AddInterface(root, interface);
        sources.sysfsRoot = root.Path();
        StandIn networkManager;
        networkManager.Add("802-11-wireless", StandIn::kActivated);
        probe = std::make_unique<ConnectionProbe>(sources);
        const ConnectionState state = Probe();
        EXPECT_EQ(state.modem, modem);
        EXPECT_TRUE(state.lan);
    }
}

TEST_F(ConnectionProbeTest, WithoutNetworkManagerOrSysfsTheProbeFails) {
    sources.sysfsRoot = sysfs.Path() + "/absent";
    environment = {{"http_proxy", "http://proxy.example:3128/"}};
    probe = std::make_unique<ConnectionProbe>(sources);
    const ConnectionState state = Probe(false);
    EXPECT_FALSE(state.modem || state.lan || state.proxy);
}

// Something owns NetworkManager's name but does not answer as NetworkManager does: the
// probe is offline rather than guessing from the interfaces.
TEST_F(ConnectionProbeTest, ANetworkManagerThatAnswersWronglyIsOffline) {
    AddInterface(sysfs, {"ppp0", 512, "0x10d1", "unknown", ""});
    environment = {{"http_proxy", "http://proxy.example:3128/"}};
    QDBusConnection impostor =
        QDBusConnection::connectToBus(QDBusConnection::SystemBus, "impostor");
    ASSERT_TRUE(impostor.registerService("org.freedesktop.NetworkManager"));
    probe = std::make_unique<ConnectionProbe>(sources);
    const ConnectionState state = Probe(false);
    EXPECT_FALSE(state.modem || state.lan || state.proxy);
    impostor.unregisterService("org.freedesktop.NetworkManager");
    QDBusConnection::disconnectFromBus("impostor");
}

TEST_F(ConnectionProbeTest, AListOfConnectionsOfTheWrongTypeIsOffline) {
    AddInterface(sysfs, {"eth0", 1, "0x1003", "up", ""});
    StandIn networkManager;
    networkManager.Add("gsm", StandIn::kActivated);
    networkManager.SetManagerProperty("ActiveConnections", QStringLiteral("/not/a/list"));
    probe = std::make_unique<ConnectionProbe>(sources);
    const ConnectionState state = Probe(false);
    EXPECT_FALSE(state.modem || state.lan || state.proxy);
}

// The stand-in for a hung NetworkManager lives on this thread, which the probe's call
// blocks: the call can only end by its timeout.
TEST_F(ConnectionProbeTest, ANetworkManagerThatDoesNotAnswerIsOffline) {
    AddInterface(sysfs, {"eth0", 1, "0x1003", "up", ""});
    QDBusConnection hung = QDBusConnection::connectToBus(QDBusConnection::SystemBus, "hung");
    ASSERT_TRUE(hung.registerService("org.freedesktop.NetworkManager"));
    QObject manager;
    ASSERT_TRUE(hung.registerObject("/org/freedesktop/NetworkManager", &manager,
                                    QDBusConnection::ExportAllProperties));
    probe = std::make_unique<ConnectionProbe>(sources);
    const ConnectionState state = Probe(false);
    EXPECT_FALSE(state.modem || state.lan || state.proxy);
    hung.unregisterObject("/org/freedesktop/NetworkManager");
    hung.unregisterService("org.freedesktop.NetworkManager");
    QDBusConnection::disconnectFromBus("hung");
}

TEST_F(ConnectionProbeTest, AHungNetworkManagerIsOfflineEverySecond) {
    StandIn networkManager;
    networkManager.Add("gsm", StandIn::kActivated);
    networkManager.Add("802-3-ethernet", StandIn::kActivated);
    probe = std::make_unique<ConnectionProbe>(sources);
    EXPECT_TRUE(Probe().modem);
    networkManager.Freeze();
    for (int second = 0; second < 3; ++second) {
        const ConnectionState state = Probe(false);
        EXPECT_FALSE(state.modem || state.lan);
    }
}

// A lost system bus is connected again once it is back.
TEST_F(ConnectionProbeTest, TheProbeReconnectsAfterTheBusRestarts) {
    AddInterface(sysfs, {"eth0", 1, "0x1003", "up", ""});
    probe = std::make_unique<ConnectionProbe>(sources);
    {
        StandIn networkManager;
        networkManager.Add("gsm", StandIn::kActivated);
        EXPECT_TRUE(Probe().modem);
    }
    PrivateBus::Instance().Stop();
    ConnectionState state = Probe();
    EXPECT_FALSE(state.modem);
    EXPECT_TRUE(state.lan);

    PrivateBus::Instance().Start();
    StandIn networkManager;
    networkManager.Add("gsm", StandIn::kActivated);
    EXPECT_TRUE(Probe().modem);
}

TEST_F(ConnectionProbeTest, AProxyCountsOnlyWhileAConnectionIsUp) {
    struct Case {
        const char* what;
        bool proxyVariable;
        std::vector<FakeInterface> interfaces;
        bool proxy;
    };
    const std::vector<Case> cases = {
        {"proxy, LAN up", true, {{"eth0", 1, "0x1003", "up", ""}}, true},
        {"proxy, modem up", true, {{"ppp0", 512, "0x10d1", "unknown", ""}}, true},
        {"proxy, nothing up", true, {{"eth0", 1, "0x1003", "down", ""}}, false},
        {"no proxy, LAN up", false, {{"eth0", 1, "0x1003", "up", ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        for (const FakeInterface& interface : c.interfaces)
            AddInterface(root, interface);
        sources.sysfsRoot = root.Path();
        environment.clear();
        if (c.proxyVariable)
            environment["https_proxy"] = "http://proxy.example:3128/";
        probe = std::make_unique<ConnectionProbe>(sources);
        EXPECT_EQ(Probe().proxy, c.proxy);
    }
}
