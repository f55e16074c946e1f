// An executable's resources read as data, without running it: icons, version record, manifest.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// One image of an icon group: what the group's directory says, and what the image itself holds.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // From the image's own bitmap header; zero when the image is not a bitmap.
    int bitmapWidth = 0;
    int bitmapBitsPerPixel = 0;
    // Whether any pixel of a 32-bit bitmap has a non-zero alpha: without one the alpha channel is
    // empty and Windows draws the image through its mask alone.
    bool hasAlpha = false;
};

struct VersionRecord {
    WORD fileVersion[4] = {};
    std::wstring productName;
};

// Any executable, 32- or 64-bit, mapped for its resources only.
class ExeResources {
  public:
    // Throws when the file cannot be loaded.
    explicit ExeResources(const std::wstring& path);
    ~ExeResources();
    ExeResources(const ExeResources&) = delete;
    ExeResources& operator=(const ExeResources&) = delete;

    // The images of the icon group `name`; throws when there is no such group.
    std::vector<IconImage> IconGroup(const wchar_t* name) const;
    // The manifest with resource id `id`; throws when there is none.
    std::string Manifest(WORD id) const;
    // The version record; throws when there is none.
    VersionRecord Version() const;

  private:
    std::vector<BYTE> Resource(const wchar_t* name, const wchar_t* type) const;

    std::wstring path_;
    HMODULE module_ = nullptr;
};

}  // namespace e2e
