/*
 * Stores pixel grids, converts decoded BMPs to 0x00RRGGBB pixels, and intersects and joins
 * rectangles. Blit copies a block with clipping, and StretchBlit scales a whole picture by nearest
 * pixel. Both pass pixels through CombineRow, which applies one of the four bitwise raster
 * operations.
 */
#include "room/Raster.h"

#include <algorithm>

namespace mk {

// Negative sizes become 0, giving an empty image with no pixels.
RasterImage::RasterImage(int width, int height, std::uint32_t fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

void RasterImage::Fill(std::uint32_t pixel) {
    std::fill(m_pixels.begin(), m_pixels.end(), pixel);
}

RasterImage ToRaster(const BmpPicture& picture) {
    RasterImage out(picture.width, picture.height);
    // Zero-filled, so an index with no palette entry maps to black; entries past 256 are ignored.
    std::uint32_t table[256] = {};
    for (std::size_t i = 0; i < picture.palette.size() && i < 256; ++i)
        table[i] = RgbPixel(picture.palette[i]);
    for (int y = 0; y < picture.height; ++y) {
        std::uint32_t* row = out.Row(y);
        for (int x = 0; x < picture.width; ++x)
            row[x] = table[picture.At(x, y)];
    }
    return out;
}

Result<RasterImage> RasterFromBmp(std::span<const std::uint8_t> file) {
    auto picture = ParseBmp(file);
    if (!picture.ok())
        return picture.error();
    return ToRaster(*picture);
}

RoomRect Intersect(const RoomRect& a, const RoomRect& b) {
    RoomRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    // Rectangles that do not overlap give the default rectangle rather than one with crossed
    // edges.
    return r.Empty() ? RoomRect{} : r;
}

RoomRect Union(const RoomRect& a, const RoomRect& b) {
    if (a.Empty())
        return b.Empty() ? RoomRect{} : b;
    if (b.Empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

namespace {

template <typename Op>
void Combine(std::uint32_t* d, const std::uint32_t* s, int n, Op op) {
    for (int i = 0; i < n; ++i)
        d[i] = op(d[i], s[i]);
}

// The operation is chosen once per row, not per pixel; SrcCopy needs no combining and is a plain
// copy.
void CombineRow(std::uint32_t* d, const std::uint32_t* s, int n, RasterOp op) {
    switch (op) {
        case RasterOp::SrcCopy:
            std::copy(s, s + n, d);
            break;
        case RasterOp::SrcAnd:
            Combine(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a & b; });
            break;
        case RasterOp::SrcPaint:
            Combine(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a | b; });
            break;
        case RasterOp::SrcInvert:
            Combine(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a ^ b; });
            break;
    }
}

}  // namespace

void Blit(RasterImage& dst, int dx, int dy, const RasterImage& src, int sx, int sy, int w, int h,
          RasterOp op) {
    // Clip in 64 bits so that hostile positions cannot overflow.
    std::int64_t x0 = dx, y0 = dy, sx0 = sx, sy0 = sy, ww = w, hh = h;
    // A negative source start shortens the block and shifts the destination by the same amount.
    // For example, sx = -3, w = 10, dx = 5 gives sx0 = 0, ww = 7, x0 = 8.
    if (sx0 < 0) {
        ww += sx0;
        x0 -= sx0;
        sx0 = 0;
    }
    if (sy0 < 0) {
        hh += sy0;
        y0 -= sy0;
        sy0 = 0;
    }
    // The same trimming for a destination start left of or above dst; the source start moves right
    // or down to match.
    if (x0 < 0) {
        ww += x0;
        sx0 -= x0;
        x0 = 0;
    }
    if (y0 < 0) {
        hh += y0;
        sy0 -= y0;
        y0 = 0;
    }
    // Both starts are now non-negative; this trims the block to the right and bottom edges of both
    // pictures, and a start past an edge leaves ww at or below 0.
    ww = std::min({ww, std::int64_t{dst.Width()} - x0, std::int64_t{src.Width()} - sx0});
    hh = std::min({hh, std::int64_t{dst.Height()} - y0, std::int64_t{src.Height()} - sy0});
    if (ww <= 0 || hh <= 0)
        return;
    // After clipping, every row and column index lies inside both pictures, so the casts back to
    // int stay in range.
    for (std::int64_t row = 0; row < hh; ++row)
        CombineRow(dst.Row(static_cast<int>(y0 + row)) + x0,
                   src.Row(static_cast<int>(sy0 + row)) + sx0, static_cast<int>(ww), op);
}

void StretchBlit(RasterImage& dst, const RoomRect& dstRect, const RasterImage& src, RasterOp op,
                 const RoomRect& clip) {
    if (src.Empty() || dstRect.Empty())
        return;
    const RoomRect area = Intersect(Intersect(dstRect, clip), dst.Rect());
    if (area.Empty())
        return;
    // Scaling uses the full dstRect, not the clipped area, so clipping cuts the picture without
    // restretching it. A source 10 wide over a destination 20 wide maps x = 7 to 7 * 10 / 20 = 3.
    const std::int64_t dw = dstRect.Width(), dh = dstRect.Height();
    for (int y = area.top; y < area.bottom; ++y) {
        // y - dstRect.top lies in [0, dh), so srcY stays below src.Height(); the same holds for
        // srcX.
        const int srcY = static_cast<int>((y - dstRect.top) * std::int64_t{src.Height()} / dh);
        for (int x = area.left; x < area.right; ++x) {
            const int srcX = static_cast<int>((x - dstRect.left) * std::int64_t{src.Width()} / dw);
            std::uint32_t* d = dst.Row(y) + x;
            // One pixel at a time, with the same operations Blit uses.
            CombineRow(d, src.Row(srcY) + srcX, 1, op);
        }
    }
}

}  // namespace mk
