// BMP layout as packages use it (little-endian):
//   0  "BM"
//   2  uint32 file size          -- the only length packages give for a picture
//   6  uint32 reserved
//  10  uint32 offset of the pixel rows
//  14  uint32 info header size (40; the longer later headers are read for their first 40)
//  18  int32 width, int32 height (negative: rows top-down)
//  26  uint16 planes (1), uint16 bits per pixel (1 or 8)
//  30  uint32 compression (0), uint32 image size, int32 x and y resolution
//  46  uint32 colours used (0: all), uint32 colours important
//  54  palette (after a longer header: right after it): 4 bytes per entry (blue, green,
//      red, 0)
// Rows are padded to four bytes.
#include "room/Bmp.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {
namespace {

Error Bad(const char* what, std::size_t offset) {
    return Error::At(std::string("BMP: ") + what, offset);
}

std::size_t RowBytes(int width, int bits) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

}  // namespace

Result<std::size_t> BmpFileLength(std::span<const std::uint8_t> data) {
    if (data.size() < 6 || data[0] != 'B' || data[1] != 'M')
        return Bad("no BMP signature", 0);
    ByteReader r(data.subspan(2, 4));
    const std::uint32_t length = MK_TRY(r.u32le("file size"));
    if (length < kBmpHeaderBytes)
        return Bad("file size below the header's", 2);
    if (length > data.size())
        return Bad("file size beyond the data", 2);
    return static_cast<std::size_t>(length);
}

Result<BmpPicture> ParseBmp(std::span<const std::uint8_t> file) {
    const std::size_t length = MK_TRY(BmpFileLength(file));
    if (length != file.size())
        return Bad("file size field does not match", 2);
    ByteReader r(file);
    MK_TRY(r.bytes(10, "signature"));
    const std::uint32_t pixelOffset = MK_TRY(r.u32le("pixel offset"));
    const std::uint32_t infoSize = MK_TRY(r.u32le("info header size"));
    // Paint programs write the longer info headers of later versions; their first 40
    // bytes are the same, and the palette follows the whole header.
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return Bad("unsupported info header", 14);
    const std::int32_t width = MK_TRY(r.i32le("width"));
    const std::int32_t rawHeight = MK_TRY(r.i32le("height"));
    const std::uint16_t planes = MK_TRY(r.u16le("planes"));
    const std::uint16_t bits = MK_TRY(r.u16le("bits per pixel"));
    const std::uint32_t compression = MK_TRY(r.u32le("compression"));
    MK_TRY(r.bytes(12, "image size and resolution"));
    const std::uint32_t coloursUsed = MK_TRY(r.u32le("colours used"));
    MK_TRY(r.u32le("colours important"));
    MK_TRY(r.bytes(infoSize - 40, "info header"));
    if (width <= 0 || width > kBmpMaxSide)
        return Bad("width out of range", 18);
    if (rawHeight == 0 || rawHeight < -kBmpMaxSide || rawHeight > kBmpMaxSide)
        return Bad("height out of range", 22);
    if (planes != 1)
        return Bad("planes must be 1", 26);
    if (bits != 8 && bits != 1)
        return Bad("only 8-bit and 1-bit pictures", 28);
    if (compression != 0)
        return Bad("compressed pictures are not supported", 30);
    const std::uint32_t maxColours = 1u << bits;
    if (coloursUsed > maxColours)
        return Bad("too many palette entries", 46);
    const std::uint32_t colours = coloursUsed == 0 ? maxColours : coloursUsed;

    BmpPicture picture;
    picture.width = width;
    picture.height = rawHeight < 0 ? -rawHeight : rawHeight;
    picture.bitsPerPixel = bits;
    // The palette sits between the headers and the pixel rows; a file may store fewer
    // entries there than it declares only if the pixel rows start earlier, which is refused.
    if (static_cast<std::size_t>(colours) * 4 > r.remaining())
        return Bad("palette beyond the file", r.position());
    for (std::uint32_t i = 0; i < colours; ++i) {
        BmpColour c;
        c.b = MK_TRY(r.u8("palette"));
        c.g = MK_TRY(r.u8("palette"));
        c.r = MK_TRY(r.u8("palette"));
        MK_TRY(r.u8("palette"));
        picture.palette.push_back(c);
    }
    if (pixelOffset < r.position() || pixelOffset > file.size())
        return Bad("pixel offset out of range", 10);
    const std::size_t rowBytes = RowBytes(picture.width, bits);
    const std::size_t rows = static_cast<std::size_t>(picture.height);
    if (rowBytes * rows > file.size() - pixelOffset)
        return Bad("pixel rows beyond the file", pixelOffset);

    picture.pixels.resize(static_cast<std::size_t>(picture.width) * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t stored = rawHeight < 0 ? row : rows - 1 - row;
        const std::uint8_t* src = file.data() + pixelOffset + stored * rowBytes;
        std::uint8_t* dst = picture.pixels.data() + row * static_cast<std::size_t>(picture.width);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index =
                bits == 8 ? src[x] : static_cast<std::uint8_t>((src[x / 8] >> (7 - x % 8)) & 1);
            if (index >= colours)
                return Bad("pixel outside the palette", pixelOffset + stored * rowBytes);
            dst[x] = index;
        }
    }
    return picture;
}

std::vector<std::uint8_t> WriteBmp(const BmpPicture& picture) {
    const int bits = picture.bitsPerPixel == 1 ? 1 : 8;
    const std::size_t colours = picture.palette.size();
    const std::size_t rowBytes = RowBytes(picture.width, bits);
    const std::size_t rows = static_cast<std::size_t>(picture.height);
    const std::size_t pixelOffset = kBmpHeaderBytes + colours * 4;
    const std::size_t total = pixelOffset + rowBytes * rows;

    ByteWriter w;
    w.text("BM");
    w.u32le(static_cast<std::uint32_t>(total));
    w.u32le(0);
    w.u32le(static_cast<std::uint32_t>(pixelOffset));
    w.u32le(40);
    w.i32le(picture.width);
    w.i32le(picture.height);
    w.u16le(1);
    w.u16le(static_cast<std::uint16_t>(bits));
    w.u32le(0);
    w.u32le(static_cast<std::uint32_t>(rowBytes * rows));
    w.u32le(0);
    w.u32le(0);
    w.u32le(static_cast<std::uint32_t>(colours));
    w.u32le(0);
    for (const BmpColour& c : picture.palette) {
        w.u8(c.b);
        w.u8(c.g);
        w.u8(c.r);
        w.u8(0);
    }
    std::vector<std::uint8_t> row(rowBytes);
    for (std::size_t y = rows; y-- > 0;) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t v = picture.At(x, static_cast<int>(y));
            if (bits == 8)
                row[static_cast<std::size_t>(x)] = v;
            else if (v & 1)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        w.bytes(row);
    }
    return w.take();
}

}  // namespace mk
