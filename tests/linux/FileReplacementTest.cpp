// Whole files replaced on Linux: the new content whole or the old one untouched, the file's
// permissions, a link's target, and nothing left beside the file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/linux/FileReplacement.h"
#include "tests/linux/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class FileReplacementTest : public ::testing::Test {
  protected:
    TempDir folder;
    FileReplacement files;
    const std::string csv =
        "\xEF\xBB\xBF"
        "Дата;Всего (сек.)\r\n2026-01-15;3300\r\n";
};

TEST_F(FileReplacementTest, ANewFileGetsTheBytesAsTheyAreAndTheModeOfAnyNewFile) {
    const mode_t before = ::umask(027);
    const std::string path = folder.Path() + "/секундар-январь.csv";
    const FileWriteResult result = files.WriteWholeFile(path, csv);
    ::umask(before);
    ASSERT_EQ(result, FileWriteResult::Written);
    EXPECT_EQ(Read(path), csv);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"секундар-январь.csv"});
}

TEST_F(FileReplacementTest, AnOldFileIsReplacedAndKeepsItsModeAndALinkStaysALink) {
    const std::string path = folder.Path() + "/days.csv";
    folder.Write("days.csv", "an old export, longer than the new one\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(files.WriteWholeFile(path, csv), FileWriteResult::Written);
    EXPECT_EQ(Read(path), csv);
    EXPECT_EQ(ModeOf(path), 0600u);

    folder.Write("reports/real.json", "{}");
    fs::create_symlink("reports/real.json", folder.Path() + "/link.json");
    ASSERT_EQ(files.WriteWholeFile(folder.Path() + "/link.json", "{\"days\":[]}"),
              FileWriteResult::Written);
    EXPECT_TRUE(fs::is_symlink(folder.Path() + "/link.json"));
    EXPECT_EQ(Read(folder.Path() + "/reports/real.json"), "{\"days\":[]}");
    EXPECT_EQ(NamesIn(folder.Path() + "/reports"), std::set<std::string>{"real.json"});
}

TEST_F(FileReplacementTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const std::string path = folder.Path() + "/days.csv";
    folder.Write("days.csv", "the old export\n");
    folder.Write("folder.csv/inside", "x");

    EXPECT_EQ(files.WriteWholeFile(folder.Path() + "/нет такой папки/days.csv", csv),
              FileWriteResult::NoFolder);
    EXPECT_EQ(files.WriteWholeFile(folder.Path() + "/folder.csv", csv), FileWriteResult::Failed);
    EXPECT_EQ(Read(folder.Path() + "/folder.csv/inside"), "x");

    // A disk that fills up in the middle of the write: the file size limit stops it there.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4096, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileWriteResult result = files.WriteWholeFile(path, std::string(100'000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(result, FileWriteResult::Written);

    EXPECT_EQ(Read(path), "the old export\n");
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"days.csv", "folder.csv"}));
}

}  // namespace
