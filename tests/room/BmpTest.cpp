/*
 * Checks the BMP reader and writer on small pictures built by fixtures: eight-bit and one-bit
 * pixels, bottom-up and top-down rows, padded rows and longer info headers. Offsets follow the
 * standard BMP layout: file size at 2, pixel offset at 10, info header size at 14, width at 18,
 * height at 22, planes at 26, bit depth at 28, compression at 30 and colours used at 46. Each
 * malformed file is a good file with one field patched, and each must be refused. Further tests
 * check that the length comes from the size field and that the shared palette maps colours back to
 * its own entries or the nearest.
 */
#include <gtest/gtest.h>

#include "room/Bmp.h"
#include "room/SharedPalette.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

TEST(Bmp, DecodesAnEightBitPictureStoredBottomUpWithPaddedRows) {
    // 3 x 2, rows padded to 4 bytes, bottom row first: the top row is 1 2 3.
    const auto file = test::TinyImage(3, 2, 1);
    // 54 header bytes, a palette of 4 colours of 4 bytes each, and 2 rows of 3 one-byte pixels
    // padded to 4: 54 + 16 + 8 = 78.
    ASSERT_EQ(file.size(), 54u + 4 * 4 + 2 * 4);
    // The size field at offset 2 holds the whole file length.
    EXPECT_EQ(test::U32At(file, 2), file.size());
    EXPECT_EQ(file[54 + 16 + 0], 2);  // stored first: the bottom row starts with (0+1+1)%4
    auto p = ParseBmp(file);
    ASSERT_TRUE(p.ok()) << p.error().Describe();
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    // At(x, y) counts y from the top, so the bottom-up storage is undone. (0, 0) is 1, although
    // the first stored byte is 2.
    EXPECT_EQ(p->At(0, 0), 1);
    EXPECT_EQ(p->At(2, 0), 3);
    // The bottom row, y = 1, holds 2 3 0, so its third pixel is 0.
    EXPECT_EQ(p->At(2, 1), 0);
    EXPECT_EQ(p->palette[1], (BmpColour{255, 0, 0}));
}

TEST(Bmp, DecodesOneBitMasksAndTopDownRows) {
    auto mask = ParseBmp(test::TinyMask(9, 1));
    ASSERT_TRUE(mask.ok());
    // Nine one-bit pixels fill more than one byte of the row, so alternating 0 and 1 checks the
    // bit order across the byte boundary.
    EXPECT_EQ(mask->bitsPerPixel, 1);
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(mask->At(x, 0), x % 2) << x;

    auto file = test::TinyImage(2, 2);
    test::PutU32At(file, 22, static_cast<std::uint32_t>(-2));  // negative height: top row first
    auto p = ParseBmp(file);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->At(0, 0), 1);  // what was the bottom row now reads as the top
}

TEST(Bmp, ReadsTheLongerInfoHeadersOfPaintPrograms) {
    // The same picture with a 124-byte info header: 84 more bytes before the palette.
    auto file = test::TinyImage(3, 2, 1);
    // 84 zero bytes go after the 40-byte header at 54. The size, pixel offset and header size are
    // then patched so the palette starts at 14 + 124 = 138.
    file.insert(file.begin() + 54, 84, 0);
    test::PutU32At(file, 2, static_cast<std::uint32_t>(file.size()));
    test::PutU32At(file, 10, test::U32At(file, 10) + 84);
    test::PutU32At(file, 14, 124);
    auto p = ParseBmp(file);
    ASSERT_TRUE(p.ok()) << p.error().Describe();
    EXPECT_EQ(p->At(2, 0), 3);
    EXPECT_EQ(p->palette[1], (BmpColour{255, 0, 0}));
    test::PutU32At(file, 14, 64);  // no header of that size exists
    EXPECT_FALSE(ParseBmp(file).ok());
}

TEST(Bmp, WriterAndReaderAgree) {
    BmpPicture p;
    p.width = 5;
    p.height = 3;
    // The shared palette supplies the entries; i * 17 gives values 0 to 238, all valid indices.
    p.palette.assign(SharedPalette().begin(), SharedPalette().end());
    for (int i = 0; i < 15; ++i)
        p.pixels.push_back(static_cast<std::uint8_t>(i * 17));
    const auto bytes = WriteBmp(p);
    auto back = ParseBmp(bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->pixels, p.pixels);
    // Rewriting the parsed picture gives the same bytes, so a round trip loses no field.
    EXPECT_EQ(WriteBmp(*back), bytes);
}

TEST(Bmp, RefusesWhatPackagesNeverHold) {
    const auto good = test::TinyImage(2, 2);
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int width;  // 1, 2 or 4 bytes written
    };
    const Case cases[] = {
        {"signature", 0, 'X', 1},
        {"file size below a header", 2, 20, 4},
        {"file size beyond the data", 2, 10000, 4},
        {"old info header", 14, 12, 4},
        {"zero width", 18, 0, 4},
        {"huge width", 18, 100000, 4},
        {"zero height", 22, 0, 4},
        {"two planes", 26, 2, 2},
        {"true colour", 28, 24, 2},
        {"four-bit", 28, 4, 2},
        {"run-length compressed", 30, 1, 4},
        {"too many colours", 46, 257, 4},
        {"pixel offset inside the palette", 10, 20, 4},
        {"pixel offset past the end", 10, 5000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = good;
        // Writes the value little-endian over `width` bytes starting at the offset.
        for (int i = 0; i < c.width; ++i)
            bad[c.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_FALSE(ParseBmp(bad).ok());
    }
    // A pixel naming a palette entry the picture does not have.
    auto outside = good;
    // Palette cut to two 4-byte entries: keep 54 + 8 bytes, skip the last 8 palette bytes, fix the
    // size, and point the pixel offset at 62.
    test::PutU32At(outside, 46, 2);  // two colours declared ...
    std::vector<std::uint8_t> moved(outside.begin(), outside.begin() + 54 + 8);
    moved.insert(moved.end(), outside.begin() + 54 + 16, outside.end());
    test::PutU32At(moved, 2, static_cast<std::uint32_t>(moved.size()));
    test::PutU32At(moved, 10, 54 + 8);
    EXPECT_FALSE(ParseBmp(moved).ok());  // ... but pixel values reach 3
    // Rows that do not fit.
    auto cut = good;
    // One byte short of the padded rows, with the size field matching, so only the row check can
    // refuse it.
    cut.resize(cut.size() - 1);
    test::PutU32At(cut, 2, static_cast<std::uint32_t>(cut.size()));
    EXPECT_FALSE(ParseBmp(cut).ok());
}

TEST(Bmp, LengthComesFromTheFileSizeField) {
    auto two = test::TinyImage(2, 2);
    const std::size_t first = two.size();
    // Two copies back to back: the length must come from the first size field, not from the span.
    two.insert(two.end(), two.begin(), two.end());
    auto length = BmpFileLength(two);
    ASSERT_TRUE(length.ok());
    EXPECT_EQ(*length, first);
    // A span one byte shorter than its size field says is refused.
    EXPECT_FALSE(BmpFileLength(std::span(two).first(first - 1)).ok());
}

TEST(SharedPalette, MapsItsOwnColoursBackAndOthersToTheNearest) {
    const auto& palette = SharedPalette();
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t back = NearestSharedIndex(palette[static_cast<std::size_t>(i)]);
        EXPECT_EQ(palette[back], palette[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(palette[NearestSharedIndex({250, 5, 3})], (BmpColour{255, 0, 0}));
    // Index 16 + 36r + 6g + b with r = 1, g = 2, b = 3 gives (51, 102, 153), each level a step of
    // 51.
    EXPECT_EQ(palette[16 + 36 * 1 + 6 * 2 + 3], (BmpColour{51, 102, 153}));
}

}  // namespace
}  // namespace mk
