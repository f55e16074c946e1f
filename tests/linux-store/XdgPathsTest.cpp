// Where the Linux build's store and autostart entry go, for each way the environment is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/linux/store/XdgPaths.h"

namespace {

struct PathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> configHome;
    std::string store;
    std::string autostart;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class XdgPathsTest : public ::testing::TestWithParam<PathCase> {
  protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            Set(name, value);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(XdgPathsTest, FollowTheBaseDirectoryRules) {
    const auto& c = GetParam();
    Set("HOME", "/home/ivan");
    Set("XDG_DATA_HOME", c.dataHome);
    Set("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(DefaultStorePath(), c.store);
    EXPECT_EQ(DefaultAutostartPath(), c.autostart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdgPathsTest,
    ::testing::Values(PathCase{"Unset", std::nullopt, std::nullopt,
                               "/home/ivan/.local/share/sekundar/registry.sqlite3",
                               "/home/ivan/.config/autostart/sekundar.desktop"},
                      PathCase{"Set", "/data/ivan", "/cfg/ivan",
                               "/data/ivan/sekundar/registry.sqlite3",
                               "/cfg/ivan/autostart/sekundar.desktop"},
                      PathCase{"Empty", "", "", "/home/ivan/.local/share/sekundar/registry.sqlite3",
                               "/home/ivan/.config/autostart/sekundar.desktop"},
                      PathCase{"RelativeIsIgnored", "data", "./cfg",
                               "/home/ivan/.local/share/sekundar/registry.sqlite3",
                               "/home/ivan/.config/autostart/sekundar.desktop"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
