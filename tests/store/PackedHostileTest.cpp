// Damaged and hostile packed images: each must fail with a clear message and offset
// (or, for trailing bytes, be accepted), never crash or over-allocate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/PackedImage.h"
#include "tests/store/TempFolder.h"

namespace mk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small valid image, built fresh on each call so every case damages its own copy.
Bytes Valid() {
    return *CompressPacked(test::Bytes("hello, packed world"));
}

// Writes `length` big-endian into bytes 4 to 7, the stored data length. The image must already
// hold at least 8 bytes.
void SetLength(Bytes& image, std::uint32_t length) {
    for (int i = 0; i < 4; ++i)
        image[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
}

// All-zero table: only the end symbol is in the tree, under a root with one child.
Bytes ZeroTable(std::uint32_t length, Bytes code) {
    Bytes image = {0x72, 0x70, 0x17, 0x91};
    // The image is zero-filled to the 520-byte header size, so the table at 8 to 519 is all zero
    // and the code bits start at 520.
    image.resize(520, 0);
    SetLength(image, length);
    image.insert(image.end(), code.begin(), code.end());
    return image;
}

struct Case {
    const char* name;
    std::function<Bytes()> make;
    const char* message;  // empty: must succeed
    // The expected error offset; 0 means it is not checked.
    std::size_t offset;
};

TEST(PackedImageHostile, RefusesDamagedImages) {
    // The offset where the code bits of an undamaged image run out.
    const std::size_t valid_size = Valid().size();
    const Case cases[] = {
        {"signature only",
         [] {
             return Bytes{0x72, 0x70, 0x17, 0x91};
         },
         "truncated data: packed image length", 4},
        {"table cut short",
         [] {
             Bytes b = Valid();
             b.resize(300);
             return b;
         },
         "truncated data: packed image frequency table", 8},
        {"header without code bits",
         [] {
             Bytes b = Valid();
             b.resize(520);
             return b;
         },
         "packed image: code bits end before the end symbol", 520},
        {"length above the limit",
         [] {
             Bytes b = Valid();
             // A length one over the limit is refused from the length field alone, at offset 4,
             // before any decoding.
             SetLength(b, kMaxPackedDataSize + 1);
             return b;
         },
         "packed image: stored length too large", 4},
        {"length more than the bits can hold",
         [] {
             Bytes b = Valid();
             // A length within the limit but far beyond what the bits encode: decoding runs out at
             // the end of the image.
             SetLength(b, 0xFFFFFF);
             return b;
         },
         "packed image: code bits end before the end symbol", valid_size},
        {"bits end before the end symbol",
         [] {
             Bytes b = Valid();
             b.pop_back();
             b.pop_back();
             return b;
         },
         "packed image: code bits end before the end symbol", valid_size - 2},
        {"stored length one too long",
         [] {
             Bytes b = Valid();
             // The data is 19 bytes, so stored lengths of 20 and 18 are each off by one. This is
             // found once the end symbol is reached.
             SetLength(b, 20);
             return b;
         },
         "packed image: less data than its stored length", 0},
        {"stored length one too short",
         [] {
             Bytes b = Valid();
             SetLength(b, 18);
             return b;
         },
         "packed image: more data than its stored length", 0},
        {"table codes no bytes", [] { return ZeroTable(5, {0xFF}); },
         "packed image: frequency table codes no bytes", 8},
        {"path off a one-child root", [] { return ZeroTable(0, {0x00}); },
         "packed image: invalid code", 520},
        {"empty data behind a lone end symbol", [] { return ZeroTable(0, {0x80}); }, "", 0},
        {"trailing bytes after the end symbol are ignored",
         [] {
             Bytes b = Valid();
             // Bytes after the end symbol are ignored, so 300 extra bytes still expand.
             b.insert(b.end(), 300, 0xA5);
             return b;
         },
         "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ExpandPacked(c.make());
        // An empty expected message marks a case that must succeed.
        if (*c.message == '\0') {
            EXPECT_TRUE(result.ok()) << result.error().Describe();
            continue;
        }
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().message, c.message);
        if (c.offset != 0) {
            EXPECT_EQ(result.error().offset, c.offset);
        }
    }
}

TEST(PackedImageHostile, EveryTruncationOfAValidImageFailsCleanly) {
    const Bytes image = Valid();
    // Cuts start at 4 because shorter data lacks the full signature and is taken as plain bytes.
    // Every cut from 4 up to one byte short of the whole image must fail.
    for (std::size_t n = 4; n < image.size(); ++n) {
        auto result = ExpandPacked(std::span(image.data(), n));
        EXPECT_FALSE(result.ok()) << "cut at " << n;
    }
}

TEST(PackedImageHostile, MaximalCountsDecodeInBoundedTime) {
    // Every count 65535 (the largest a table holds) with a long stored length and too
    // few bits: must end with an error promptly, not loop or allocate the length.
    Bytes image = ZeroTable(800, Bytes(100, 0x5A));
    // Bytes 8 to 519 are the table. Filling them with 0xFF makes every stored count 65535, and 100
    // code bytes fall short of 800 symbols.
    std::fill(image.begin() + 8, image.begin() + 520, 0xFF);
    auto result = ExpandPacked(image);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, "packed image: code bits end before the end symbol");
}

}  // namespace
}  // namespace mk
