// Whole files replaced on Windows: any name the user gives, the bytes as they are, and the old
// file untouched with nothing left beside it whatever fails.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Files.h"
#include "platform/win32/WinApi.h"
#include "tests/win32/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::set<std::wstring> NamesIn(const fs::path& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().wstring());
    return names;
}

class Win32FilesTest : public ::testing::Test {
  protected:
    TempFolder folder;
    Win32Files files;
    const std::string csv =
        "\xEF\xBB\xBF"
        "Дата;Всего (сек.)\r\n2026-01-15;3300\n";
    fs::path old = folder.Path() / L"days.csv";

    void SetUp() override { Put(old, "the old export\r\n"); }
};

TEST_F(Win32FilesTest, ANewFileWithACyrillicNameAndAnOldOneGetTheBytesAsTheyAre) {
    const fs::path path = folder.Path() / L"секундар-январь.csv";
    ASSERT_EQ(files.WriteWholeFile(Narrow(path.wstring()), csv), FileWriteResult::Written);
    EXPECT_EQ(Read(path), csv);
    ASSERT_EQ(files.WriteWholeFile(Narrow(old.wstring()), csv), FileWriteResult::Written);
    EXPECT_EQ(Read(old), csv);
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::wstring>{L"days.csv", L"секундар-январь.csv"}));
}

TEST_F(Win32FilesTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    EXPECT_EQ(files.WriteWholeFile(
                  Narrow((folder.Path() / L"нет такой папки" / L"days.csv").wstring()), csv),
              FileWriteResult::NoFolder);

    ASSERT_TRUE(SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(files.WriteWholeFile(Narrow(old.wstring()), csv), FileWriteResult::NoAccess);
    ASSERT_TRUE(SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_NORMAL));

    // A spreadsheet that has the file open keeps others from replacing it.
    HANDLE open = CreateFileW(old.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    const FileWriteResult whileOpen = files.WriteWholeFile(Narrow(old.wstring()), csv);
    CloseHandle(open);
    EXPECT_EQ(whileOpen, FileWriteResult::InUse);

    EXPECT_EQ(Read(old), "the old export\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::wstring>{L"days.csv"});
}

}  // namespace
