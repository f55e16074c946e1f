// An executable's resources read as data, without running it: icons, version record, manifest.
#include "tests/e2e-windows/ExeResources.h"

#include <cstring>
#include <stdexcept>

#include "tests/e2e-windows/Text.h"

namespace e2e {

namespace {

// The icon group's directory as resource compilers store it: entries refer to RT_ICON ids.
#pragma pack(push, 2)
struct GroupIconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry {
    BYTE width;  // 0 stands for 256
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
#pragma pack(pop)

int IconSide(BYTE side) {
    return side == 0 ? 256 : side;
}

// Fills in what the image's own bitmap says; PNG images are left as the group describes them.
void ReadBitmap(const std::vector<BYTE>& image, IconImage& icon) {
    BITMAPINFOHEADER header{};
    if (image.size() < sizeof header) {
        return;
    }
    std::memcpy(&header, image.data(), sizeof header);
    if (header.biSize != sizeof header) {
        return;
    }
    icon.bitmapWidth = header.biWidth;
    icon.bitmapBitsPerPixel = header.biBitCount;
    if (header.biBitCount != 32 || header.biCompression != BI_RGB) {
        return;
    }
    // The colour rows come first, bottom up; the mask rows follow them. Height counts both.
    const size_t pixels = static_cast<size_t>(header.biWidth) * (header.biHeight / 2);
    if (image.size() < sizeof header + pixels * 4) {
        return;
    }
    for (size_t i = 0; i < pixels && !icon.hasAlpha; ++i) {
        icon.hasAlpha = image[sizeof header + i * 4 + 3] != 0;
    }
}

}  // namespace

ExeResources::ExeResources(const std::wstring& path) : path_(path) {
    // As data: a 32-bit program's resources can be read from a 64-bit process as well.
    module_ = LoadLibraryExW(path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module_ == nullptr) {
        throw std::runtime_error("cannot load the resources of " + Utf8(path) + ": error " +
                                 std::to_string(GetLastError()));
    }
}

ExeResources::~ExeResources() {
    FreeLibrary(module_);
}

std::vector<BYTE> ExeResources::Resource(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = FindResourceW(module_, name, type);
    HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(module_, found);
    const auto* data = loaded == nullptr ? nullptr : static_cast<const BYTE*>(LockResource(loaded));
    if (data == nullptr) {
        throw std::runtime_error("no such resource in " + Utf8(path_));
    }
    return std::vector<BYTE>(data, data + SizeofResource(module_, found));
}

std::vector<IconImage> ExeResources::IconGroup(const wchar_t* name) const {
    const std::vector<BYTE> group = Resource(name, RT_GROUP_ICON);
    GroupIconDirectory directory{};
    if (group.size() < sizeof directory) {
        throw std::runtime_error("an icon group without its directory");
    }
    std::memcpy(&directory, group.data(), sizeof directory);
    if (group.size() < sizeof directory + directory.count * sizeof(GroupIconEntry)) {
        throw std::runtime_error("an icon group shorter than its directory says");
    }
    std::vector<IconImage> images;
    for (WORD i = 0; i < directory.count; ++i) {
        GroupIconEntry entry{};
        std::memcpy(&entry, group.data() + sizeof directory + i * sizeof entry, sizeof entry);
        IconImage image;
        image.width = IconSide(entry.width);
        image.height = IconSide(entry.height);
        image.bitsPerPixel = entry.bitCount;
        ReadBitmap(Resource(MAKEINTRESOURCEW(entry.id), RT_ICON), image);
        images.push_back(image);
    }
    return images;
}

std::string ExeResources::Manifest(WORD id) const {
    const std::vector<BYTE> manifest = Resource(MAKEINTRESOURCEW(id), RT_MANIFEST);
    return std::string(manifest.begin(), manifest.end());
}

VersionRecord ExeResources::Version() const {
    const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), nullptr);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(path_.c_str(), 0, size, block.data())) {
        throw std::runtime_error("no version record in " + Utf8(path_));
    }
    VersionRecord record;
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", &value, &length) &&
        length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        record.fileVersion[0] = HIWORD(fixed->dwFileVersionMS);
        record.fileVersion[1] = LOWORD(fixed->dwFileVersionMS);
        record.fileVersion[2] = HIWORD(fixed->dwFileVersionLS);
        record.fileVersion[3] = LOWORD(fixed->dwFileVersionLS);
    }
    // The product name in the record's first language and code page.
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) &&
        length >= 2 * sizeof(WORD)) {
        const auto* translation = static_cast<const WORD*>(value);
        wchar_t query[64];
        swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\ProductName", translation[0],
                 translation[1]);
        if (VerQueryValueW(block.data(), query, &value, &length) && length > 0) {
            const auto* name = static_cast<const wchar_t*>(value);
            record.productName.assign(name, wcsnlen(name, length));
        }
    }
    return record;
}

}  // namespace e2e
