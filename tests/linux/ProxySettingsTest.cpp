// Proxy settings: the proxy variables, GNOME's mode through gsettings, KDE's kioslaverc.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/ProxySettings.h"
#include "tests/linux/TempDir.h"

namespace {

class ProxySettingsTest : public ::testing::Test {
  protected:
    ProxySettingsTest() {
        sources.environment = [this](const std::string& name) {
            const auto it = environment.find(name);
            return it == environment.end() ? std::string() : it->second;
        };
        sources.gsettings = dir.Path() + "/gsettings";
        sources.dconfDatabase = dir.Path() + "/dconf/user";
        sources.kioslaverc = dir.Path() + "/kioslaverc";
        // A gsettings that prints the mode kept in a file and notes each run.
        dir.Write("gsettings",
                  "#!/bin/sh\n"
                  "[ \"$*\" = 'get org.gnome.system.proxy mode' ] || exit 1\n"
                  "echo run >> '" +
                      dir.Path() +
                      "/runs'\n"
                      "cat '" +
                      dir.Path() + "/mode'\n");
        chmod(sources.gsettings.c_str(), 0755);
        dir.Write("mode", "'none'\n");
    }

    int GsettingsRuns() const {
        std::ifstream file(dir.Path() + "/runs");
        std::string line;
        int runs = 0;
        while (std::getline(file, line))
            ++runs;
        return runs;
    }

    TempDir dir;
    std::map<std::string, std::string> environment;
    ProxySources sources;
};

}  // namespace

TEST_F(ProxySettingsTest, AnyProxyVariableInEitherCaseCounts) {
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
        SCOPED_TRACE(name);
        environment = {{name, "http://proxy.example:3128/"}};
        EXPECT_TRUE(ProxySettings(sources).Configured());
    }
}

TEST_F(ProxySettingsTest, EmptyOrOtherVariablesDoNotCount) {
    const std::vector<std::map<std::string, std::string>> environments = {
        {},
        {{"http_proxy", ""}},
        {{"https_proxy", "  "}},
        {{"no_proxy", "localhost"}, {"ftp_proxy", "http://proxy.example:21/"}},
    };
    for (const auto& variables : environments) {
        environment = variables;
        EXPECT_FALSE(ProxySettings(sources).Configured());
    }
}

TEST_F(ProxySettingsTest, GnomeManualModeCountsAndIsReadAgainOnlyWhenTheDatabaseChanges) {
    dir.Write("dconf/user", "first version");
    dir.Write("mode", "'manual'\n");
    ProxySettings settings(sources);
    EXPECT_TRUE(settings.Configured());
    EXPECT_TRUE(settings.Configured());
    EXPECT_EQ(GsettingsRuns(), 1);

    dir.Write("mode", "'auto'\n");
    dir.Write("dconf/user", "second version");
    EXPECT_FALSE(settings.Configured());
    EXPECT_FALSE(settings.Configured());
    EXPECT_EQ(GsettingsRuns(), 2);
}

TEST_F(ProxySettingsTest, GnomeModeIsAskedWithoutAUserDatabase) {
    dir.Write("mode", "'manual'\n");
    EXPECT_TRUE(ProxySettings(sources).Configured());
}

TEST_F(ProxySettingsTest, AMissingOrFailingGsettingsIsNoProxy) {
    sources.gsettings = dir.Path() + "/absent";
    EXPECT_FALSE(ProxySettings(sources).Configured());
    dir.Write("failing", "#!/bin/sh\necho \"'manual'\"\nexit 1\n");
    chmod((dir.Path() + "/failing").c_str(), 0755);
    sources.gsettings = dir.Path() + "/failing";
    EXPECT_FALSE(ProxySettings(sources).Configured());
}

TEST_F(ProxySettingsTest, KdeProxyTypeOneInItsGroupCounts) {
    struct Case {
        const char* text;
        bool manual;
    };
    const std::vector<Case> cases = {
        {"[Proxy Settings]\nProxyType=1\nhttpProxy=http://proxy.example 3128\n", true},
        {"[General]\nx=y\n\n[Proxy Settings]\r\n ProxyType = 1 \r\n", true},
        {"[Proxy Settings]\nProxyType=0\n", false},
        {"[Proxy Settings]\nProxyType=2\n", false},
        {"[Other]\nProxyType=1\n[Proxy Settings]\nNoProxyFor=\n", false},
        {"ProxyType=1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dir.Write("kioslaverc", c.text);
        EXPECT_EQ(ProxySettings(sources).Configured(), c.manual);
    }
}

TEST_F(ProxySettingsTest, AChangedKioslavercIsNoticed) {
    dir.Write("kioslaverc", "[Proxy Settings]\nProxyType=0\n");
    ProxySettings settings(sources);
    EXPECT_FALSE(settings.Configured());
    dir.Write("kioslaverc", "[Proxy Settings]\nProxyType=1\n");
    EXPECT_TRUE(settings.Configured());
}
