// Launch at login on Linux: the autostart desktop file, written whole from the command line,
// read back from its Exec line, and removed when turned off; the store plays no part.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/Registry.h"
#include "platform/linux/DesktopLaunchAtLogin.h"
#include "platform/linux/store/DesktopExec.h"
#include "platform/linux/store/SqliteRegistry.h"
#include "tests/linux-store/OtherUser.h"
#include "tests/linux-store/TempFolder.h"

namespace {

const std::string kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Exec lines as the desktop entry rules want them: the program always quoted, the four
// characters escaped inside quotes, "%" doubled, and every backslash doubled once more by the
// string escapes of the file.
struct ExecCase {
    const char* name;
    std::string program;
    std::string execLine;
};

void PrintTo(const ExecCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<ExecCase> ExecCases() {
    return {
        {"Plain", "/usr/bin/sekundar", R"(Exec="/usr/bin/sekundar" /hide)"},
        {"Spaces", "/home/a b/My Programs/sekundar",
         R"(Exec="/home/a b/My Programs/sekundar" /hide)"},
        {"Quote", "/opt/say \"hi\"/sekundar", R"(Exec="/opt/say \\"hi\\"/sekundar" /hide)"},
        {"QuoteBeforeASpace", "/opt/a\" /b/sekundar", R"(Exec="/opt/a\\" /b/sekundar" /hide)"},
        {"Backslash", "/opt/back\\slash/sekundar", R"(Exec="/opt/back\\\\slash/sekundar" /hide)"},
        {"Dollar", "/opt/$HOME/sekundar", R"(Exec="/opt/\\$HOME/sekundar" /hide)"},
        {"Backtick", "/opt/`id`/sekundar", R"(Exec="/opt/\\`id\\`/sekundar" /hide)"},
        {"Percent", "/opt/100%/%f/sekundar", R"(Exec="/opt/100%%/%%f/sekundar" /hide)"},
        {"ShellCharacters", "/opt/a;b&c|d<e>f*g?h#i(j)k~l'm/sekundar",
         R"(Exec="/opt/a;b&c|d<e>f*g?h#i(j)k~l'm/sekundar" /hide)"},
        {"Cyrillic", "/home/пользователь/Секундар/sekundar",
         R"(Exec="/home/пользователь/Секундар/sekundar" /hide)"},
        {"Tab", "/opt/tab\there/sekundar", R"(Exec="/opt/tab\there/sekundar" /hide)"},
        {"LineBreak", "/opt/two\nlines/sekundar", R"(Exec="/opt/two\nlines/sekundar" /hide)"},
    };
}

class LinuxAutostartTest : public ::testing::Test {
  protected:
    static std::string MessageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const ERegistryException& error) {
            return error.what();
        }
        return "no error";
    }
    std::string ExecLine() const {
        std::istringstream lines(FileText(desktopFile));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Exec=", 0) == 0)
                return line;
        }
        return "no Exec line";
    }
    std::vector<std::string> EntryArguments() const {
        std::vector<std::string> arguments;
        EXPECT_EQ(AutostartFile(desktopFile).Read(arguments), AutostartFile::Result::Ok);
        return arguments;
    }

    TempFolder folder;
    std::string autostartFolder = folder.path + "/config/autostart";
    std::string desktopFile = autostartFolder + "/sekundar.desktop";
    std::string databasePath = folder.path + "/share/sekundar/registry.sqlite3";
    DesktopLaunchAtLogin launch{desktopFile};
};

class AwkwardProgramPath : public LinuxAutostartTest,
                           public ::testing::WithParamInterface<ExecCase> {};

TEST_P(AwkwardProgramPath, RoundTripsThroughAnExecLineThatRunsIt) {
    const auto& c = GetParam();
    launch.TurnOn("\"" + c.program + "\" /hide", true);
    EXPECT_EQ(ExecLine(), c.execLine);
    EXPECT_EQ(ExecArguments(c.execLine.substr(5)), (std::vector<std::string>{c.program, "/hide"}));
    EXPECT_TRUE(launch.IsOn());
    EXPECT_EQ(EntryArguments(), (std::vector<std::string>{c.program, "/hide"}));
}

TEST_P(AwkwardProgramPath, GivesAFileThatTheDesktopFileValidatorAccepts) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    launch.TurnOn("\"" + GetParam().program + "\" /hide", false);
    const std::string command = "desktop-file-validate '" + desktopFile + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, AwkwardProgramPath, ::testing::ValuesIn(ExecCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinuxAutostartTest, TheEntryIsTheFileWhoeverMakesOrRemovesIt) {
    EXPECT_FALSE(launch.IsOn());
    EXPECT_FALSE(std::filesystem::exists(autostartFolder));  // looking makes no folder

    launch.TurnOn("\"/usr/bin/sekundar\" /hide", true);
    EXPECT_TRUE(std::filesystem::is_regular_file(desktopFile));
    // Written whole under its own name: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostartFolder),
                            std::filesystem::directory_iterator()),
              1);

    launch.TurnOff();
    EXPECT_FALSE(std::filesystem::exists(desktopFile));
    EXPECT_FALSE(launch.IsOn());
    EXPECT_EQ(MessageOf([&] { launch.TurnOff(); }), "no error");

    // A file that another program puts there, or takes away; its program may stand unquoted.
    WriteFileText(desktopFile,
                  "[Desktop Entry]\nType=Application\nName=Sekundar\n"
                  "Exec=/opt/sekundar/sekundar /hide\n");
    EXPECT_TRUE(launch.IsOn());
    EXPECT_EQ(EntryArguments(), (std::vector<std::string>{"/opt/sekundar/sekundar", "/hide"}));
    std::filesystem::remove(desktopFile);
    EXPECT_FALSE(launch.IsOn());

    // An unquoted program in the command line is taken up to the first blank.
    launch.TurnOn("/usr/bin/sekundar /hide", true);
    EXPECT_EQ(EntryArguments(), (std::vector<std::string>{"/usr/bin/sekundar", "/hide"}));
}

// The store is only the store: a Run value written there is no entry, and the entry writes
// nothing to the store.
TEST_F(LinuxAutostartTest, TheStoreKnowsNothingOfTheEntry) {
    SqliteRegistry store(databasePath);
    for (const reg::Root root : {reg::Root::LocalMachine, reg::Root::CurrentUser}) {
        TRegistry registry(store);
        registry.RootKey = root;
        ASSERT_TRUE(registry.OpenKey(kRunKey, true));
        registry.WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide");
        registry.WriteString("Other", "\"/usr/bin/other\"");
        EXPECT_TRUE(registry.ValueExists("Sekundar"));
    }
    EXPECT_FALSE(launch.IsOn());
    EXPECT_FALSE(std::filesystem::exists(autostartFolder));

    TRegistry machine(store);
    machine.RootKey = reg::Root::LocalMachine;
    ASSERT_TRUE(machine.OpenKey(kRunKey, false));
    EXPECT_TRUE(machine.DeleteValue("Sekundar"));
    launch.TurnOn("\"/usr/bin/sekundar\" /hide", true);
    EXPECT_FALSE(machine.ValueExists("Sekundar"));
}

TEST_F(LinuxAutostartTest, AnEntryThatCannotBeWrittenOrRemovedIsReportedAndKept) {
    // A file where the folder should be: no folder can be made, whoever runs the test.
    std::filesystem::create_directories(folder.path + "/config");
    WriteFileText(autostartFolder, "not a folder");
    EXPECT_EQ(MessageOf([&] { launch.TurnOn("\"/usr/bin/sekundar\" /hide", true); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_FALSE(launch.IsOn());
    EXPECT_EQ(FileText(autostartFolder), "not a folder");

    // A folder where the file should be cannot be removed as the entry.
    std::filesystem::remove(autostartFolder);
    std::filesystem::create_directories(desktopFile);
    EXPECT_EQ(MessageOf([&] { launch.TurnOff(); }), "no error");
    EXPECT_EQ(MessageOf([&] { launch.TurnOn("\"/usr/bin/sekundar\" /hide", true); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_TRUE(std::filesystem::is_directory(desktopFile));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostartFolder),
                            std::filesystem::directory_iterator()),
              1);
}

// The autostart folder may not be written: turning on and off both fail, and the entry stays as
// it was.
TEST_F(LinuxAutostartTest, AReadOnlyAutostartFolderRefusesTheEntryAndKeepsIt) {
    launch.TurnOn("\"/usr/bin/sekundar\" /hide", true);
    const std::string before = FileText(desktopFile);
    ::chmod((folder.path + "/config").c_str(), 0755);
    ::chmod(autostartFolder.c_str(), 0555);
    EXPECT_EQ(AsAnotherUser([&] {
                  DesktopLaunchAtLogin other(desktopFile);
                  const std::string message =
                      MessageOf([&] { other.TurnOn("\"/tmp/other\" /hide", true); });
                  other.TurnOff();
                  return message + (other.IsOn() ? ", present" : ", gone");
              }),
              "Failed to set data for 'Sekundar', present");
    EXPECT_EQ(FileText(desktopFile), before);
}

TEST_F(LinuxAutostartTest, ACommandLineThatRunsNothingChangesNothing) {
    launch.TurnOn("\"/usr/bin/sekundar\" /hide", true);
    const std::string before = FileText(desktopFile);
    for (const std::string commandLine : {"", "\"", "\"\" /hide", "\"/tmp/x\x01y\" /hide"}) {
        EXPECT_EQ(MessageOf([&] { launch.TurnOn(commandLine, true); }),
                  "Failed to set data for 'Sekundar'")
            << commandLine;
    }
    EXPECT_EQ(FileText(desktopFile), before);
}

}  // namespace
