// Packed images checked byte for byte against hand-built fixtures, and round trips.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/PackedImage.h"
#include "tests/store/TempFolder.h"

namespace mk {
namespace {

using test::Bytes;

// The 520-byte header by hand: 72 70 17 91, the length big-endian at 4, then the
// frequency table at 8. The count f(v) of byte value v is split over two pairs of the
// table: its low byte is the first byte of pair (v - 11) mod 256, at offset
// 8 + 2 * ((v - 11) mod 256); its high byte is the second byte of pair (v + 128) mod 256,
// at offset 9 + 2 * ((v + 128) mod 256). Every other table byte is 0.
struct TableByte {
    std::size_t offset;
    std::uint8_t value;
};

std::vector<std::uint8_t> Image(std::uint32_t length, std::vector<TableByte> table,
                                std::vector<std::uint8_t> code) {
    std::vector<std::uint8_t> image(520, 0);
    image[0] = 0x72, image[1] = 0x70, image[2] = 0x17, image[3] = 0x91;
    image[4] = static_cast<std::uint8_t>(length >> 24);
    image[5] = static_cast<std::uint8_t>(length >> 16);
    image[6] = static_cast<std::uint8_t>(length >> 8);
    image[7] = static_cast<std::uint8_t>(length);
    for (auto [offset, value] : table)
        image[offset] = value;
    image.insert(image.end(), code.begin(), code.end());
    return image;
}

struct Fixture {
    const char* name;
    std::string data;
    std::vector<std::uint8_t> expected;
};

TEST(PackedImage, CompressesToHandBuiltImages) {
    const Fixture fixtures[] = {
        // 'A' (65) counts 4: low byte at 8 + 2*54. End (count 1) is picked first, so it
        // is the first child, code 1; 'A' is 0. Bits 0000 1 + pad = 0x08.
        {"one value: one-bit codes", "AAAA", Image(4, {{116, 4}}, {0x08})},
        // 'a' (97) and 'b' (98) count 1 like the end symbol; the lowest numbers join
        // first: node 257 = (a, b), then root = (end, 257). a = 01, b = 00, end = 1.
        // Bits 01 00 1 + pad = 0x48.
        {"equal counts: lowest node first", "ab", Image(2, {{180, 1}, {182, 1}}, {0x48})},
        // Byte 0 counts 1: low byte at 8 + 2*245. Byte 0 (number 0) beats the end
        // symbol (256) on the tie: 0 is the first child, code 1; end 0. Bits 10 = 0x80.
        {"single byte", std::string(1, '\0'), Image(1, {{498, 1}}, {0x80})},
        // 7 x '0' + end = 8 bits, 00000001, exactly one byte: a whole 0 byte follows.
        {"bits end on a byte boundary", "AAAAAAA", Image(7, {{116, 7}}, {0x01, 0x00})},
        // a, b, end count 1; c (99) counts 2. 257 = (a, b) with count 2; then end and
        // the tie between c (2) and node 257 (2) goes to c, the lower number:
        // 258 = (end, c); root = (257, 258). a = 11, b = 10, end = 01, c = 00.
        // Bits 11 10 00 00 01 = 1110 0000 01 + pad = E0 40.
        {"leaf beats internal node on a tie", "abcc",
         Image(4, {{180, 1}, {182, 1}, {184, 2}}, {0xE0, 0x40})},
        // 'A' counts 256 = 0x0100: low byte 0 (stays 0), high byte 1 at 9 + 2*193.
        // 256 zero bits then the end bit 1: 32 zero bytes, then 0x80.
        {"count above one byte", std::string(256, 'A'),
         [] {
             std::vector<std::uint8_t> code(32, 0);
             code.push_back(0x80);
             return Image(256, {{395, 1}}, code);
         }()},
    };
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.name);
        auto packed = CompressPacked(Bytes(f.data));
        ASSERT_TRUE(packed.ok()) << packed.error().Describe();
        EXPECT_EQ(*packed, f.expected);
        auto expanded = ExpandPacked(f.expected);
        ASSERT_TRUE(expanded.ok()) << expanded.error().Describe();
        EXPECT_EQ(*expanded, Bytes(f.data));
    }
}

TEST(PackedImage, HalvesCountsAbove16BitsKeepingRareBytes) {
    // 'x' (120): low byte at 8 + 2*109 = 226, high byte at 9 + 2*248 = 505.
    // 'y' (121) occurs once: low byte at 228, and must stay 1 through every halving.
    struct Row {
        const char* name;
        std::size_t x_count;
        std::uint16_t stored;
    } rows[] = {
        {"65535 fits, no halving", 65535, 65535},
        {"65536 halves once", 65536, 32768},
        {"odd count keeps its low bit", 131071, 65535},
        {"halves until it fits", 200000, 50000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> data(row.x_count, 'x');
        data.push_back('y');
        auto packed = CompressPacked(data);
        ASSERT_TRUE(packed.ok());
        EXPECT_EQ((*packed)[226], row.stored & 0xFF);
        EXPECT_EQ((*packed)[505], row.stored >> 8);
        EXPECT_EQ((*packed)[228], 1);
        auto expanded = ExpandPacked(*packed);
        ASSERT_TRUE(expanded.ok());
        EXPECT_EQ(*expanded, data);
    }
}

TEST(PackedImage, RoundTripsVariedData) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> random(100000);
    for (auto& b : random)
        b = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> all_values;
    for (int round = 0; round < 3; ++round)
        for (int v = 0; v < 256; ++v)
            all_values.push_back(static_cast<std::uint8_t>(v));
    std::vector<std::uint8_t> runs;
    for (int v = 0; v < 40; ++v)
        runs.insert(runs.end(), static_cast<std::size_t>(v * 97 + 1), static_cast<std::uint8_t>(v));
    // Skewed counts give long codes, which take the slow path of the decoder.
    std::vector<std::uint8_t> skewed;
    for (int v = 0; v < 30; ++v)
        skewed.insert(skewed.end(), std::size_t{1} << (v % 20), static_cast<std::uint8_t>(v));

    const std::pair<const char*, std::vector<std::uint8_t>> inputs[] = {
        {"random", random},
        {"all 256 values", all_values},
        {"long runs", runs},
        {"skewed", skewed}};
    for (const auto& [name, data] : inputs) {
        SCOPED_TRACE(name);
        auto packed = CompressPacked(data);
        ASSERT_TRUE(packed.ok()) << packed.error().Describe();
        EXPECT_TRUE(IsPackedImage(*packed));
        auto expanded = ExpandPacked(*packed);
        ASSERT_TRUE(expanded.ok()) << expanded.error().Describe();
        EXPECT_EQ(*expanded, data);
    }
}

TEST(PackedImage, RefusesWhatCannotBePacked) {
    EXPECT_FALSE(CompressPacked({}).ok());
    // Above the limit the image could not be expanded again; refusing keeps data safe.
    std::vector<std::uint8_t> too_big(kMaxPackedDataSize + 1, 'a');
    EXPECT_FALSE(CompressPacked(too_big).ok());
}

TEST(PackedImage, PlainBytesExpandUnchanged) {
    const auto plain = Bytes("W210 plain configuration");
    EXPECT_FALSE(IsPackedImage(plain));
    auto expanded = ExpandPacked(plain);
    ASSERT_TRUE(expanded.ok());
    EXPECT_EQ(*expanded, plain);
    // Three of the four signature bytes are not the signature.
    EXPECT_FALSE(IsPackedImage(std::vector<std::uint8_t>{0x72, 0x70, 0x17}));
    EXPECT_EQ(*ExpandPacked(std::vector<std::uint8_t>{0x72, 0x70, 0x17}),
              (std::vector<std::uint8_t>{0x72, 0x70, 0x17}));
}

}  // namespace
}  // namespace mk
