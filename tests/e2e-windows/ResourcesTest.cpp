// The resources of Sekundar.exe, shipped and tested: the icon, the version record, the manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e-windows/ExeResources.h"
#include "tests/e2e-windows/SekundarProcess.h"
#include "tests/e2e-windows/Text.h"

namespace e2e {
namespace {

// The shipped 32-bit program as a Unix path, from its own build tree; empty in that tree itself,
// where the tests run the shipped program.
constexpr char kShippedExe[] = SEKUNDAR_SHIPPED_EXE;

struct Executable {
    std::string what;
    std::wstring path;
};

// Wine shows the Unix file system as drive Z:.
std::wstring WindowsPath(std::string_view unixPath) {
    std::wstring path = L"Z:";
    for (char c : unixPath) {
        path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return path;
}

std::vector<Executable> Executables() {
    if (std::string_view(kShippedExe).empty()) {
        return {{"the shipped program, which the tests run", SekundarPath()}};
    }
    return {{"the program that the tests run", SekundarPath()},
            {"the shipped 32-bit program", WindowsPath(kShippedExe)}};
}

::testing::AssertionResult Exists(const Executable& exe) {
    if (GetFileAttributesW(exe.path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << exe.what << " " << Utf8(exe.path)
           << " does not exist: build the win32 tree first (cmake --build --preset win32)";
}

// The opening tags <tag ...> in `xml`, each with its attributes.
std::vector<std::string_view> Elements(std::string_view xml, std::string_view tag) {
    std::vector<std::string_view> elements;
    const std::string opening = "<" + std::string(tag);
    for (size_t at = xml.find(opening); at != std::string_view::npos;
         at = xml.find(opening, at + 1)) {
        const size_t end = xml.find('>', at);
        elements.push_back(xml.substr(at, end == std::string_view::npos ? end : end - at + 1));
    }
    return elements;
}

// The value of attribute `name` in an opening tag; empty when it has none.
std::string Attribute(std::string_view element, std::string_view name) {
    const std::string key = std::string(name) + "=\"";
    for (size_t at = element.find(key); at != std::string_view::npos;
         at = element.find(key, at + 1)) {
        if (at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]))) {
            const size_t start = at + key.size();
            return std::string(element.substr(start, element.find('"', start) - start));
        }
    }
    return {};
}

TEST(Resources, TheShippedProgramIsA32BitProgram) {
    const Executable shipped = Executables().back();
    ASSERT_TRUE(Exists(shipped));
    DWORD type = 0;
    ASSERT_TRUE(GetBinaryTypeW(shipped.path.c_str(), &type));
    EXPECT_EQ(type, static_cast<DWORD>(SCS_32BIT_BINARY));
}

TEST(Resources, TheMainIconIsOne48By48ImageIn32BitColourWithAlpha) {
    for (const Executable& exe : Executables()) {
        SCOPED_TRACE(exe.what);
        ASSERT_TRUE(Exists(exe));
        const std::vector<IconImage> images = ExeResources(exe.path).IconGroup(L"MAINICON");
        ASSERT_EQ(images.size(), 1u);
        const IconImage& image = images.front();
        EXPECT_EQ(image.width, 48);
        EXPECT_EQ(image.height, 48);
        EXPECT_EQ(image.bitsPerPixel, 32);
        EXPECT_EQ(image.bitmapWidth, 48);
        EXPECT_EQ(image.bitmapBitsPerPixel, 32);
        EXPECT_TRUE(image.hasAlpha);
    }
}

TEST(Resources, TheVersionRecordIs1_0_0_76OfSekundar) {
    for (const Executable& exe : Executables()) {
        SCOPED_TRACE(exe.what);
        ASSERT_TRUE(Exists(exe));
        const VersionRecord version = ExeResources(exe.path).Version();
        EXPECT_EQ(std::vector<WORD>(std::begin(version.fileVersion), std::end(version.fileVersion)),
                  (std::vector<WORD>{1, 0, 0, 76}));
        EXPECT_EQ(Utf8(version.productName), "Sekundar");
    }
}

TEST(Resources, TheManifestAsksForTheCommonControls6AndNoExecutionLevel) {
    for (const Executable& exe : Executables()) {
        SCOPED_TRACE(exe.what);
        ASSERT_TRUE(Exists(exe));
        const std::string manifest = ExeResources(exe.path).Manifest(1);
        int commonControls = 0;
        for (std::string_view identity : Elements(manifest, "assemblyIdentity")) {
            if (Attribute(identity, "name") == "Microsoft.Windows.Common-Controls") {
                ++commonControls;
                EXPECT_EQ(Attribute(identity, "version"), "6.0.0.0") << identity;
            }
        }
        EXPECT_EQ(commonControls, 1) << manifest;
        EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string::npos) << manifest;
    }
}

}  // namespace
}  // namespace e2e
