// A small reader and writer for the BMP pictures inside packages. Packages hold only two
// kinds: 8-bit palette images and 1-bit masks, uncompressed, with the 40-byte info
// header. Anything else is refused with an error rather than guessed at.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace mk {

struct BmpColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const BmpColour&) const = default;
};

// A decoded picture: one palette index per pixel, rows top to bottom.
struct BmpPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;  // 8 or 1
    std::vector<BmpColour> palette;
    std::vector<std::uint8_t> pixels;  // width * height indices

    std::uint8_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Packages never need bigger pictures; the bound keeps a hostile size from costing memory.
inline constexpr int kBmpMaxSide = 4096;
inline constexpr std::size_t kBmpHeaderBytes = 14 + 40;

// The length of the BMP file at the start of data, taken from its file-size field
// (bytes 2 to 5), which is how packages delimit their pictures. Fails when the data
// does not start with "BM", or the length is below a header's or beyond the data.
Result<std::size_t> BmpFileLength(std::span<const std::uint8_t> data);

// Decodes one complete BMP file (data is exactly the file, as BmpFileLength delimits it).
Result<BmpPicture> ParseBmp(std::span<const std::uint8_t> file);

// Writes an 8-bit picture with its palette (at most 256 entries), or a 1-bit picture
// whose pixels are 0 or 1 with a two-entry palette. Rows are stored bottom-up, padded
// with zeros to four bytes.
std::vector<std::uint8_t> WriteBmp(const BmpPicture& picture);

}  // namespace mk
