// Small pictures and headers for package tests, built with the writers under test's
// neighbours so that each fixture is a few dozen bytes that can be checked by eye.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "room/Bmp.h"
#include "room/PackageHeader.h"
#include "room/PictureRun.h"

namespace mk::test {

// A w x h 8-bit picture with a four-colour palette; pixel (x, y) is (x + y + seed) % 4.
inline std::vector<std::uint8_t> TinyImage(int w, int h, int seed = 0) {
    BmpPicture p;
    p.width = w;
    p.height = h;
    p.bitsPerPixel = 8;
    p.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(static_cast<std::uint8_t>((x + y + seed) % 4));
    return WriteBmp(p);
}

// A w x h 1-bit mask, opaque (0) on even columns.
inline std::vector<std::uint8_t> TinyMask(int w, int h) {
    BmpPicture p;
    p.width = w;
    p.height = h;
    p.bitsPerPixel = 1;
    p.palette = {{0, 0, 0}, {255, 255, 255}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(static_cast<std::uint8_t>(x % 2));
    return WriteBmp(p);
}

inline PicturePair TinyPair(int seed = 0) {
    return {TinyImage(2, 2, seed), TinyMask(2, 2)};
}

inline PackageHeader NamedHeader(const std::string& name, std::uint32_t number = 0) {
    PackageHeader h;
    h.name = name;
    h.number = number;
    return h;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline void PutU32At(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mk-room-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // Read-only files made by a test must not stop the clean-up.
        for (auto& e : std::filesystem::recursive_directory_iterator(m_path, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace mk::test
