// The room's drawing core: 32-bit pixels (0x00RRGGBB) and the raster operations of a
// true-colour display. A sprite's mask is ANDed into the back buffer (black keeps nothing,
// white keeps everything), then its image ORed over it; dirt spots alternate OR and XOR.
// Pictures are converted through their own colour tables once, when they are loaded.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "room/Bmp.h"
#include "room/RoomRect.h"

namespace mk {

enum class RasterOp : std::uint32_t {
    SrcCopy = 0xCC0020,
    SrcAnd = 0x8800C6,
    SrcPaint = 0xEE0086,
    SrcInvert = 0x660046,
};

class RasterImage {
  public:
    RasterImage() = default;
    RasterImage(int width, int height, std::uint32_t fill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    RoomRect Rect() const { return {0, 0, m_width, m_height}; }
    std::uint32_t At(int x, int y) const { return m_pixels[Index(x, y)]; }
    void Set(int x, int y, std::uint32_t pixel) { m_pixels[Index(x, y)] = pixel; }
    const std::uint32_t* Row(int y) const { return m_pixels.data() + Index(0, y); }
    std::uint32_t* Row(int y) { return m_pixels.data() + Index(0, y); }
    std::span<const std::uint32_t> Pixels() const { return m_pixels; }
    void Fill(std::uint32_t pixel);

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

inline constexpr std::uint32_t RgbPixel(BmpColour c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// A decoded picture in true colour, every index looked up in the picture's own table (an
// index beyond the table is black).
RasterImage ToRaster(const BmpPicture& picture);
// Decodes and converts a whole BMP file.
Result<RasterImage> RasterFromBmp(std::span<const std::uint8_t> file);

// Combines the w x h block of src at (sx, sy) into dst at (dx, dy) with op; the block is
// clipped to both pictures first, so any numbers are safe.
void Blit(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w, int h,
          RasterOp op);
// Stretches the whole of src over dstRect (nearest pixel), combining with op, drawing only
// inside clip.
void StretchBlit(RasterImage& dst, const RoomRect& dstRect, const RasterImage& src, RasterOp op,
                 const RoomRect& clip);

RoomRect Intersect(const RoomRect& a, const RoomRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
RoomRect Union(const RoomRect& a, const RoomRect& b);

}  // namespace mk
