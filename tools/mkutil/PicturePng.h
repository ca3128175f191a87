// Package pictures as PNG files for authors: an image with its mask becomes one RGBA PNG
// (colours from the image, alpha from the mask), and an RGBA PNG becomes an image on the
// shared palette with a 1-bit mask again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/Result.h"
#include "room/PictureRun.h"

namespace mk::tool {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom
};

Result<RgbaPicture> ReadPng(const std::filesystem::path& path);
Status WritePng(const std::filesystem::path& path, const RgbaPicture& picture);

// The 8-bit image on the shared palette (nearest colour) and the 1-bit mask (alpha of
// 128 or more is opaque: black; below: white) of an RGBA picture.
PicturePair PairFromRgba(const RgbaPicture& picture);
// The one image of a PNG used alone as the image of a pair.
std::vector<std::uint8_t> ImageFromRgba(const RgbaPicture& picture);
// The one mask of a PNG used alone as the mask of a pair.
std::vector<std::uint8_t> MaskFromRgba(const RgbaPicture& picture);
// The RGBA picture of an image and its mask, when both decode and have the same size.
Result<RgbaPicture> RgbaFromPair(const PicturePair& pair);

}  // namespace mk::tool
