// The kernel's interfaces as modem and LAN connections.
#include <gtest/gtest.h>

#include <vector>

#include "platform/linux/SysfsInterfaces.h"
#include "tests/linux/FakeSysfs.h"

namespace {

const FakeInterface kLoopback{"lo", 772, "0x9", "unknown", ""};
const FakeInterface kPppUp{"ppp0", 512, "0x10d1", "unknown", ""};
const FakeInterface kPppDown{"ppp0", 512, "0x1090", "down", ""};
const FakeInterface kWwanUp{"wwan0", 65534, "0x1091", "unknown", "DEVTYPE=wwan\n"};
const FakeInterface kWwanDown{"wwan0", 65534, "0x1090", "down", "DEVTYPE=wwan\n"};
const FakeInterface kEthUp{"eth0", 1, "0x1003", "up", ""};
const FakeInterface kEthNoCarrier{"eth0", 1, "0x1003", "down", ""};
const FakeInterface kEthAdminDown{"eth0", 1, "0x1002", "unknown", ""};
const FakeInterface kEthDormant{"wlan0", 1, "0x1003", "dormant", "DEVTYPE=wlan\n"};

struct Case {
    const char* what;
    std::vector<FakeInterface> interfaces;
    bool modem;
    bool lan;
};

}  // namespace

TEST(SysfsInterfacesTest, InterfacesCountByTypeAndWhetherTheyAreUp) {
    const std::vector<Case> cases = {
        {"loopback only", {kLoopback}, false, false},
        {"ppp0 up, type 512", {kLoopback, kPppUp}, true, false},
        {"ppp0 down", {kLoopback, kPppDown}, false, false},
        {"wwan0 up, DEVTYPE=wwan", {kLoopback, kWwanUp}, true, false},
        {"wwan0 down", {kWwanDown}, false, false},
        {"eth0 up only", {kLoopback, kEthUp}, false, true},
        {"eth0 without carrier", {kEthNoCarrier}, false, false},
        {"eth0 switched off with operstate unknown", {kEthAdminDown}, false, false},
        {"wlan0 not yet associated", {kEthDormant}, false, false},
        {"eth0 and ppp0 up", {kLoopback, kEthUp, kPppUp}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        for (const FakeInterface& interface : c.interfaces)
            AddInterface(root, interface);
        ConnectionState state;
        state.proxy = true;
        ASSERT_TRUE(ReadSysfsInterfaces(root.Path(), state));
        EXPECT_EQ(state.modem, c.modem);
        EXPECT_EQ(state.lan, c.lan);
        EXPECT_FALSE(state.proxy);
    }
}

TEST(SysfsInterfacesTest, BrokenFilesAreNotUp) {
    TempDir root;
    root.Write("ppp0/type", "512\n");
    root.Write("ppp0/flags", "not a number\n");
    root.Write("ppp0/operstate", "unknown\n");
    root.Write("eth0/type", "1\n");
    root.Write("eth0/operstate", "up\n");  // no flags file
    ConnectionState state;
    ASSERT_TRUE(ReadSysfsInterfaces(root.Path(), state));
    EXPECT_FALSE(state.modem);
    EXPECT_FALSE(state.lan);
}

TEST(SysfsInterfacesTest, AMissingRootFails) {
    TempDir root;
    ConnectionState state;
    state.lan = true;
    EXPECT_FALSE(ReadSysfsInterfaces(root.Path() + "/absent", state));
    EXPECT_FALSE(state.lan);
}
