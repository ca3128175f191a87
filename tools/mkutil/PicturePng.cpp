/*
 * Converts between PNG files and the program's BMP pictures. ReadPng uses libpng to turn any PNG
 * into 8-bit RGBA, and WritePng writes RGBA back out. ImageFromRgba and MaskFromRgba turn RGBA
 * into an 8-bit image on the shared palette and a separate 1-bit mask. RgbaFromPair goes the other
 * way, taking colours from the image and alpha from the mask. Alpha survives a round trip only as
 * 0 or 255.
 */
#include "tools/mkutil/PicturePng.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "room/Bmp.h"
#include "room/SharedPalette.h"

namespace mk::tool {
namespace {

// Lets every return path, including the one after a libpng error jump, close the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Pictures beyond this side are refused before libpng allocates rows for them.
constexpr png_uint_32 kMaxSide = static_cast<png_uint_32>(kBmpMaxSide);

// Goes by the palette colour rather than the index, so a mask whose palette order differs still
// reads black as opaque, matching what MaskFromRgba writes.
bool IsOpaque(const BmpPicture& mask, int x, int y) {
    const BmpColour& c = mask.palette[mask.At(x, y)];
    return c.r == 0 && c.g == 0 && c.b == 0;
}

}  // namespace

Result<RgbaPicture> ReadPng(const std::filesystem::path& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return Error{"cannot open " + path.string(), std::nullopt};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Error{"PNG: out of memory", std::nullopt};
    }
    RgbaPicture picture;
    std::vector<png_bytep> rows;
    // libpng reports any later read error by jumping back here. Both structs are destroyed, and
    // the file closes when FilePtr leaves scope.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Error{"PNG: cannot read " + path.string(), std::nullopt};
    }
    png_init_io(png, file.get());
    // A side above kMaxSide makes png_read_info fail through the jump above, before any row memory
    // exists.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    const png_byte colourType = png_get_color_type(png, info);
    // These transforms together always yield 8 bits per channel and 4 channels. For example, a
    // 1-bit grey PNG is expanded to 8 bits, copied to RGB, and given an alpha of 0xFF by the
    // filler.
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8)
        png_set_expand(png);
    // Palette or colour-key transparency becomes real alpha here; the filler below only adds alpha
    // where none exists.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run every interlace pass into the full rows.
    png_set_interlace_handling(png);
    // Applies the transforms so the row layout read below is the final RGBA one.
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.rgba.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height) * 4);
    // Each row points straight into picture.rgba, so rgba must not be resized after this loop or
    // the pointers dangle.
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(picture.rgba.data() +
                       static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

Status WritePng(const std::filesystem::path& path, const RgbaPicture& picture) {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return Error{"cannot create " + path.string(), std::nullopt};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Error{"PNG: out of memory", std::nullopt};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Error{"PNG: cannot write " + path.string(), std::nullopt};
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.rgba.data() + static_cast<std::size_t>(y) *
                                                     static_cast<std::size_t>(picture.width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Pushes out buffered bytes so a failed write is reported here.
    if (std::fflush(file.get()) != 0)
        return Error{"cannot write " + path.string(), std::nullopt};
    return Ok{};
}

std::vector<std::uint8_t> ImageFromRgba(const RgbaPicture& picture) {
    BmpPicture image;
    image.width = picture.width;
    image.height = picture.height;
    image.bitsPerPixel = 8;
    image.palette.assign(SharedPalette().begin(), SharedPalette().end());
    image.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
    // Pixel i sits at byte 4*i; alpha plays no part in the image, only in the mask.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t* p = picture.rgba.data() + 4 * i;
        image.pixels[i] = NearestSharedIndex({p[0], p[1], p[2]});
    }
    return WriteBmp(image);
}

std::vector<std::uint8_t> MaskFromRgba(const RgbaPicture& picture) {
    BmpPicture mask;
    mask.width = picture.width;
    mask.height = picture.height;
    mask.bitsPerPixel = 1;
    mask.palette = {{0, 0, 0}, {255, 255, 255}};
    mask.pixels.resize(static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height));
    for (std::size_t i = 0; i < mask.pixels.size(); ++i)
        mask.pixels[i] = picture.rgba[4 * i + 3] >= 128 ? 0 : 1;
    return WriteBmp(mask);
}

PicturePair PairFromRgba(const RgbaPicture& picture) {
    return {ImageFromRgba(picture), MaskFromRgba(picture)};
}

Result<RgbaPicture> RgbaFromPair(const PicturePair& pair) {
    const BmpPicture image = MK_TRY(ParseBmp(pair.image));
    const BmpPicture mask = MK_TRY(ParseBmp(pair.mask));
    // Pixels are paired by position, so a size mismatch is refused rather than read past the
    // smaller picture.
    if (image.width != mask.width || image.height != mask.height)
        return Error{"image and mask differ in size", std::nullopt};
    RgbaPicture out;
    out.width = image.width;
    out.height = image.height;
    out.rgba.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) *
                     4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // For example, a mask value of black with image colour (10, 20, 30) gives the RGBA
            // bytes 10, 20, 30, 255.
            const BmpColour& c = image.palette[image.At(x, y)];
            out.rgba.insert(
                out.rgba.end(),
                {c.r, c.g, c.b, static_cast<std::uint8_t>(IsOpaque(mask, x, y) ? 255 : 0)});
        }
    }
    return out;
}

}  // namespace mk::tool
