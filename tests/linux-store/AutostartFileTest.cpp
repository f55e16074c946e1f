// The autostart desktop file itself: the desktop's own switch, the user's other keys, and a
// start that finds the entry as it should be and leaves it alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/linux/AutostartFile.h"
#include "tests/linux-store/TempFolder.h"

namespace {

const std::vector<std::string> kCommand = {"/usr/bin/sekundar", "/hide"};
const std::string kOwnEntry =
    "[Desktop Entry]\nType=Application\nName=Sekundar\nExec=\"/usr/bin/sekundar\" /hide\n"
    "Terminal=false\n";

struct SwitchCase {
    const char* name;
    std::string before;  // the file as the user or the desktop left it
    AutostartFile::Result read;
    std::string afterWrite;  // the file once the program writes its command
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class AutostartSwitch : public ::testing::TestWithParam<SwitchCase> {
  protected:
    TempFolder folder;
    std::string path = folder.path + "/autostart/sekundar.desktop";
    AutostartFile file{path};

    void Put(const std::string& text) {
        std::filesystem::create_directories(folder.path + "/autostart");
        WriteFileText(path, text);
    }
    ino_t Inode() const {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    }
};

// Switched off by the desktop, the entry reads as no entry, and a start (the box unchecked:
// the handler removes) leaves it as it is. Written by the program (the user checks the box),
// only the command and the switch change.
TEST_P(AutostartSwitch, ReadsRemovesAndWritesAsTheDesktopLeftIt) {
    const auto& c = GetParam();
    Put(c.before);
    std::vector<std::string> arguments;
    EXPECT_EQ(file.Read(arguments), c.read);
    EXPECT_EQ(file.SwitchedOff(), c.read == AutostartFile::Result::Missing);
    if (c.read == AutostartFile::Result::Missing) {
        EXPECT_EQ(file.Remove(), AutostartFile::Result::Missing);
        EXPECT_EQ(FileText(path), c.before);
    }
    ASSERT_TRUE(file.Write(kCommand));
    EXPECT_EQ(FileText(path), c.afterWrite);
    EXPECT_FALSE(file.SwitchedOff());
    EXPECT_EQ(file.Read(arguments), AutostartFile::Result::Ok);
    EXPECT_EQ(arguments, kCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutostartSwitch,
    ::testing::Values(
        SwitchCase{"HiddenByTheDesktop", kOwnEntry + "Hidden=true\n",
                   AutostartFile::Result::Missing, kOwnEntry + "Hidden=false\n"},
        SwitchCase{"SwitchedOffByGnome",
                   kOwnEntry + "X-GNOME-Autostart-enabled=false\nX-Mine=kept\n",
                   AutostartFile::Result::Missing,
                   kOwnEntry + "X-GNOME-Autostart-enabled=true\nX-Mine=kept\n"},
        SwitchCase{"SwitchedOnByGnomeWithAnotherCommand",
                   "# mine\n[Desktop Entry]\nName=Секундар\nExec=/opt/old/sekundar\n"
                   "X-GNOME-Autostart-enabled=true\nX-GNOME-Autostart-Delay=30\n\n"
                   "[Desktop Action Other]\nExec=other\nHidden=true\n",
                   AutostartFile::Result::Ok,
                   "# mine\n[Desktop Entry]\nName=Секундар\nExec=\"/usr/bin/sekundar\" /hide\n"
                   "X-GNOME-Autostart-enabled=true\nX-GNOME-Autostart-Delay=30\n\n"
                   "[Desktop Action Other]\nExec=other\nHidden=true\n"},
        SwitchCase{"NoExecLine", "[Desktop Entry]\nType=Application\nComment=mine\n",
                   AutostartFile::Result::Failed,
                   "[Desktop Entry]\nExec=\"/usr/bin/sekundar\" /hide\nType=Application\n"
                   "Comment=mine\n"},
        SwitchCase{"NoEntryGroup", "# only a comment\n", AutostartFile::Result::Failed,
                   kOwnEntry + "# only a comment\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A start that finds the entry running the program's own command does not write it: the file
// is the same file, byte for byte, whatever keys the user added.
TEST_F(AutostartSwitch, AnEntryThatRunsTheCommandIsNotRewritten) {
    for (const std::string& text : std::vector<std::string>{
             kOwnEntry, kOwnEntry + "X-GNOME-Autostart-enabled=true\nComment=mine\n",
             "[Desktop Entry]\nExec=/usr/bin/sekundar /hide\n"}) {
        Put(text);
        const ino_t before = Inode();
        ASSERT_TRUE(file.Write(kCommand));
        EXPECT_EQ(FileText(path), text);
        EXPECT_EQ(Inode(), before);
    }
}

// With no file, the program's own entry; an entry switched on is removed as before.
TEST_F(AutostartSwitch, ANewEntryIsTheProgramsOwnAndOneSwitchedOnIsRemoved) {
    ASSERT_TRUE(file.Write(kCommand));
    EXPECT_EQ(FileText(path), kOwnEntry);
    EXPECT_EQ(file.Remove(), AutostartFile::Result::Ok);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(file.Remove(), AutostartFile::Result::Missing);
    EXPECT_FALSE(file.SwitchedOff());
}

}  // namespace
