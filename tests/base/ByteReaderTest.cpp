/*
 * Checks ByteReader's fixed-width reads in both byte orders, its failure on short input without
 * moving, string reads that round-trip ByteWriter output, and its refusal of lengths the data
 * cannot hold. Each read names its field, and that name appears in the error.
 */
#include "base/ByteReader.h"
#include "base/ByteWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace mk {
namespace {

TEST(ByteReader, ReadsEachWidthInItsByteOrder) {
    const std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB};
    ByteReader r(bytes);
    // The same four bytes 01 02 03 04 read as 0x04030201 little-endian and as 0x01020304
    // big-endian; the final 16-bit read uses the last two bytes, leaving none.
    EXPECT_EQ(*r.u32le("a"), 0x04030201u);
    EXPECT_EQ(*r.u32be("b"), 0x01020304u);
    EXPECT_EQ(*r.u16le("c"), 0xBBAAu);
    EXPECT_TRUE(r.at_end());
}

TEST(ByteReader, ShortReadFailsWithFieldAndOffsetAndDoesNotMove) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ByteReader r(bytes);
    ASSERT_TRUE(r.u8("first").ok());
    auto v = r.u32le("count");
    ASSERT_FALSE(v.ok());
    // After one byte only two of four remain. The error names the field "count" and offset 1,
    // where the failed read began, and the position stays at 1.
    EXPECT_EQ(v.error().Describe(), "truncated data: count (at byte 1)");
    EXPECT_EQ(r.position(), 1u);
}

TEST(ByteReader, StringsRoundTripThroughWriter) {
    ByteWriter w;
    w.cstr("abc");
    w.cstr("");
    w.pstr("xy");
    w.lstr32("hello");
    w.f64le(29.0);
    const auto bytes = w.take();
    // cstr "abc" is 3 bytes plus a terminator (4), an empty cstr is 1, pstr "xy" is a length byte
    // plus 2 (3), lstr32 "hello" is a 4-byte length plus 5 (9), and the double is 8: 25 in all.
    ASSERT_EQ(bytes.size(), 4u + 1u + 3u + 9u + 8u);
    ByteReader r(bytes);
    EXPECT_EQ(*r.cstr("a", 255), "abc");
    EXPECT_EQ(*r.cstr("b", 255), "");
    EXPECT_EQ(*r.pstr("c"), "xy");
    EXPECT_EQ(*r.lstr32("d", 100), "hello");
    EXPECT_EQ(*r.f64le("e"), 29.0);
}

TEST(ByteReader, HostileLengthsAreRefusedBeforeUse) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool (*read)(ByteReader&);
    };
    // Each reader must fail and leave the position at 0. For example, lstr32 announces 0x7FFFFFFF
    // bytes with one byte present, which is over both the data and the 1 << 20 limit.
    const Row rows[] = {
        {"cstr without terminator", {'a', 'b'}, [](ByteReader& r) { return r.cstr("s", 255).ok(); }},
        {"cstr over its limit", {'a', 'b', 'c', 0}, [](ByteReader& r) { return r.cstr("s", 2).ok(); }},
        {"pstr longer than data", {5, 'a'}, [](ByteReader& r) { return r.pstr("s").ok(); }},
        {"lstr32 length past end", {0xFF, 0xFF, 0xFF, 0x7F, 'a'},
         [](ByteReader& r) { return r.lstr32("s", 1 << 20).ok(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ByteReader r(row.bytes);
        EXPECT_FALSE(row.read(r));
        EXPECT_EQ(r.position(), 0u);
    }
}

}  // namespace
}  // namespace mk
