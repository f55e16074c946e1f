// The Run value "Sekundar" on Linux: the autostart desktop file, written whole, read back from
// its Exec line, and removed with the value.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/Registry.h"
#include "platform/Utf.h"
#include "platform/linux/store/DesktopExec.h"
#include "platform/linux/LinuxRegistry.h"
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
    std::unique_ptr<TRegistry> OpenRunKey(reg::Access access = reg::Access::Full) {
        auto registry = std::make_unique<TRegistry>(store);
        registry->RootKey = reg::Root::LocalMachine;
        registry->Access = access;
        EXPECT_TRUE(registry->OpenKey(kRunKey, true));
        return registry;
    }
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

    TempFolder folder;
    std::string autostartFolder = folder.path + "/config/autostart";
    std::string desktopFile = autostartFolder + "/sekundar.desktop";
    LinuxRegistry store{folder.path + "/share/sekundar/registry.sqlite3", desktopFile};
};

class AwkwardProgramPath : public LinuxAutostartTest,
                           public ::testing::WithParamInterface<ExecCase> {};

TEST_P(AwkwardProgramPath, RoundTripsThroughAnExecLineThatRunsIt) {
    const auto& c = GetParam();
    const std::string commandLine = "\"" + c.program + "\" /hide";
    const auto registry = OpenRunKey();
    registry->WriteString("Sekundar", commandLine);
    EXPECT_EQ(ExecLine(), c.execLine);
    EXPECT_EQ(ExecArguments(c.execLine.substr(5)), (std::vector<std::string>{c.program, "/hide"}));
    EXPECT_TRUE(registry->ValueExists("Sekundar"));

    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(store.QueryValue(registry->CurrentKey(), "sekundar", type, &data, 4096),
              reg::Status::Ok);
    EXPECT_EQ(type, reg::ValueType::String);
    std::vector<std::uint8_t> written;
    for (const char16_t unit : Utf8ToUtf16(commandLine)) {
        written.push_back(std::uint8_t(unit));
        written.push_back(std::uint8_t(unit >> 8));
    }
    written.insert(written.end(), {0, 0});
    EXPECT_EQ(data, written);
}

TEST_P(AwkwardProgramPath, GivesAFileThatTheDesktopFileValidatorAccepts) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    OpenRunKey()->WriteString("Sekundar", "\"" + GetParam().program + "\" /hide");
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

TEST_F(LinuxAutostartTest, TheValueIsTheFileWhoeverMakesOrRemovesIt) {
    const auto registry = OpenRunKey();
    EXPECT_FALSE(registry->ValueExists("Sekundar"));
    EXPECT_FALSE(std::filesystem::exists(autostartFolder));  // looking makes no folder

    registry->WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide");
    EXPECT_TRUE(std::filesystem::is_regular_file(desktopFile));
    // Written whole under its own name: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostartFolder),
                            std::filesystem::directory_iterator()),
              1);

    EXPECT_TRUE(registry->DeleteValue("Sekundar"));
    EXPECT_FALSE(std::filesystem::exists(desktopFile));
    EXPECT_FALSE(registry->ValueExists("Sekundar"));
    EXPECT_FALSE(registry->DeleteValue("Sekundar"));

    // A file that another program puts there, or takes away.
    WriteFileText(desktopFile,
                  "[Desktop Entry]\nType=Application\nName=Sekundar\n"
                  "Exec=/opt/sekundar/sekundar /hide\n");
    EXPECT_TRUE(registry->ValueExists("Sekundar"));
    reg::ValueType type = reg::ValueType::None;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(store.QueryValue(registry->CurrentKey(), "Sekundar", type, &data, 4096),
              reg::Status::Ok);
    EXPECT_EQ(data.size(), 2 * std::string("\"/opt/sekundar/sekundar\" /hide").size() + 2);
    std::filesystem::remove(desktopFile);
    EXPECT_FALSE(registry->ValueExists("Sekundar"));
}

TEST_F(LinuxAutostartTest, OtherRunValuesAndOtherKeysStayInTheStore) {
    const auto registry = OpenRunKey();
    registry->WriteString("Other", "\"/usr/bin/other\"");
    EXPECT_TRUE(registry->ValueExists("Other"));
    EXPECT_FALSE(std::filesystem::exists(autostartFolder));

    TRegistry user(store);
    user.RootKey = reg::Root::CurrentUser;
    ASSERT_TRUE(user.OpenKey(kRunKey, true));
    user.WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide");
    EXPECT_TRUE(user.ValueExists("Sekundar"));
    EXPECT_FALSE(registry->ValueExists("Sekundar"));
    EXPECT_FALSE(std::filesystem::exists(autostartFolder));
}

TEST_F(LinuxAutostartTest, AnEntryThatCannotBeWrittenOrRemovedIsReportedAndKept) {
    // A file where the folder should be: no folder can be made, whoever runs the test.
    std::filesystem::create_directories(folder.path + "/config");
    WriteFileText(autostartFolder, "not a folder");
    const auto registry = OpenRunKey();
    EXPECT_EQ(MessageOf([&] { registry->WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide"); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_FALSE(registry->ValueExists("Sekundar"));
    EXPECT_EQ(FileText(autostartFolder), "not a folder");

    // A folder where the file should be cannot be removed as the entry.
    std::filesystem::remove(autostartFolder);
    std::filesystem::create_directories(desktopFile);
    EXPECT_FALSE(registry->DeleteValue("Sekundar"));
    EXPECT_EQ(MessageOf([&] { registry->WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide"); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_TRUE(std::filesystem::is_directory(desktopFile));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostartFolder),
                            std::filesystem::directory_iterator()),
              1);
}

// The store may be written, the autostart folder not: checking and clearing the box both fail,
// and the entry stays as it was.
TEST_F(LinuxAutostartTest, AReadOnlyAutostartFolderRefusesTheEntryAndKeepsIt) {
    OpenRunKey()->WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide");
    const std::string before = FileText(desktopFile);
    for (const char* writable : {"/share", "/share/sekundar"})
        ::chmod((folder.path + writable).c_str(), 0777);
    for (const char* file : {"", "-wal", "-shm"})
        ::chmod((folder.path + "/share/sekundar/registry.sqlite3" + file).c_str(), 0666);
    ::chmod((folder.path + "/config").c_str(), 0755);
    ::chmod(autostartFolder.c_str(), 0555);
    EXPECT_EQ(AsAnotherUser([&] {
                  LinuxRegistry other(folder.path + "/share/sekundar/registry.sqlite3",
                                      desktopFile);
                  TRegistry registry(other);
                  registry.RootKey = reg::Root::LocalMachine;
                  if (!registry.OpenKey(kRunKey, true))
                      return std::string("the Run key cannot be opened");
                  const std::string message =
                      MessageOf([&] { registry.WriteString("Sekundar", "\"/tmp/other\" /hide"); });
                  return message + (registry.DeleteValue("Sekundar") ? ", deleted" : ", kept") +
                         (registry.ValueExists("Sekundar") ? ", present" : ", gone");
              }),
              "Failed to set data for 'Sekundar', kept, present");
    EXPECT_EQ(FileText(desktopFile), before);
}

TEST_F(LinuxAutostartTest, AReadOnlyRunKeyAndValuesThatAreNoCommandLineChangeNothing) {
    OpenRunKey()->WriteString("Sekundar", "\"/usr/bin/sekundar\" /hide");
    const std::string before = FileText(desktopFile);

    const auto reader = OpenRunKey(reg::Access::ReadOnly);
    EXPECT_EQ(MessageOf([&] { reader->WriteString("Sekundar", "\"/tmp/x\" /hide"); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_FALSE(reader->DeleteValue("Sekundar"));

    const auto registry = OpenRunKey();
    EXPECT_EQ(MessageOf([&] { registry->WriteBool("Sekundar", true); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_EQ(MessageOf([&] { registry->WriteString("Sekundar", ""); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_EQ(MessageOf([&] { registry->WriteString("Sekundar", "\"/tmp/x\x01y\" /hide"); }),
              "Failed to set data for 'Sekundar'");
    EXPECT_EQ(FileText(desktopFile), before);
}

}  // namespace
