// Fuzzes the package BMP reader: what decodes has one in-palette index per pixel and
// writes to a picture that decodes to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "room/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    auto length = mk::BmpFileLength(input);
    if (!length)
        return 0;
    auto picture = mk::ParseBmp(input.first(*length));
    if (!picture)
        return 0;
    if (picture->pixels.size() !=
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
        std::abort();
    for (auto p : picture->pixels)
        if (p >= picture->palette.size())
            std::abort();
    auto again = mk::ParseBmp(mk::WriteBmp(*picture));
    if (!again || again->pixels != picture->pixels || again->palette != picture->palette)
        std::abort();
    return 0;
}
