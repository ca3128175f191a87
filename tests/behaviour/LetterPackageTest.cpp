/*
 * Checks CpgSK packages. The layout is a fixed header, a little-endian entry count, one absolute
 * little-endian offset per entry, and then the entries. Each entry runs to the next offset or to
 * the end of the data. Entries are numbered from 1, and their text is decoded by language code.
 * Damaged tables are refused with the offset of the faulty field.
 */
#include "behaviour/LetterPackage.h"

#include <gtest/gtest.h>

#include "base/ByteWriter.h"
#include "mime/JapaneseCodes.h"
#include "store/PackedImage.h"

namespace mk {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Header of 872 bytes with a mark at its start and end, then the table and entries.
std::vector<std::uint8_t> Package(const std::vector<std::uint32_t>& offsets,
                                  std::string_view tail) {
    // Header marks on the first and last byte reveal any shift in the header copy.
    ByteWriter w;
    std::array<std::uint8_t, kLetterHeaderBytes> header{};
    header[0] = 'H';
    header[kLetterHeaderBytes - 1] = 'T';
    w.bytes(header);
    w.u32le(static_cast<std::uint32_t>(offsets.size()));
    for (auto o : offsets)
        w.u32le(o);
    w.text(tail);
    return w.take();
}

TEST(LetterPackage, WritesTheLayoutByteForByte) {
    CpgSK package;
    std::array<std::uint8_t, kLetterHeaderBytes> header{};
    header[0] = 'H';
    header[kLetterHeaderBytes - 1] = 'T';
    package.SetHeader(header);
    package.AddEntry(Bytes(std::string_view("ab\0", 3)));
    package.AddEntry(Bytes("c"));
    // Count 2 at 872, offsets 876 and 880, entries from 884.
    const auto expected = Package({884, 887}, std::string_view("ab\0c", 4));
    // The first entry holds 3 bytes, so the second starts at 884 + 3 = 887.
    auto written = package.Write();
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, expected);

    auto read = CpgSK::Parse(expected);
    ASSERT_TRUE(read.ok()) << read.error().Describe();
    ASSERT_EQ(read->EntryCount(), 2u);
    EXPECT_EQ(read->Header(), header);
    EXPECT_EQ(read->RawEntry(1), Bytes(std::string_view("ab\0", 3)));
    // Entry text stops at the first NUL, so "ab\0" gives "ab"; index 0 and any index past the
    // count give "".
    EXPECT_EQ(read->EntryText(1, 1033), "ab");
    EXPECT_EQ(read->EntryText(2, 1033), "c");
    EXPECT_EQ(read->EntryText(0, 1033), "");
    EXPECT_EQ(read->EntryText(3, 1033), "");
}

TEST(LetterPackage, ReadsPackedImagesAndEmptyPackages) {
    // One entry: 872 header bytes, 4 for the count and 4 for its offset put it at 880.
    const auto plain = Package({880}, "hello");
    // ParseStored accepts the packed image that CompressPacked produces, as well as the plain
    // layout.
    auto packed = CompressPacked(plain);
    ASSERT_TRUE(packed.ok());
    auto read = CpgSK::ParseStored(*packed);
    ASSERT_TRUE(read.ok()) << read.error().Describe();
    EXPECT_EQ(read->EntryText(1, 1033), "hello");

    auto empty = CpgSK::Parse(Package({}, ""));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->EntryCount(), 0u);
}

TEST(LetterPackage, JapaneseEntriesComeBackAsShiftJis) {
    const std::string sjis = "\x82\xA0\x82\xA2";  // two hiragana
    const std::string jis = mime::SjisToJis(sjis, 64);
    ASSERT_NE(jis, sjis);
    auto read = CpgSK::Parse(Package({880}, jis));
    ASSERT_TRUE(read.ok());
    // Language 1041 converts the stored entry back to Shift JIS; 1033 returns the bytes unchanged.
    EXPECT_EQ(read->EntryText(1, 1041), sjis);
    EXPECT_EQ(read->EntryText(1, 1033), jis);
}

TEST(LetterPackage, RefusesDamagedTables) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t offset;
    };
    auto countOnly = [](std::uint32_t count) {
        ByteWriter w;
        w.bytes(std::array<std::uint8_t, kLetterHeaderBytes>{});
        w.u32le(count);
        return w.take();
    };
    // Expected offsets trace the layout. A missing table fails at the count, 872. Offset 876
    // points inside its own one-entry table, which ends at 880, and 881 lies past the 880-byte
    // file, so both fail at the offset field, 876. 885 following 886 fails at the second offset
    // field, 880.
    const Case cases[] = {
        {"shorter than the header", std::vector<std::uint8_t>(100), 0},
        {"count larger than the file holds", countOnly(3), kLetterHeaderBytes},
        {"count beyond the limit", countOnly(0xFFFFFFFF), kLetterHeaderBytes},
        {"offset inside the table", Package({876}, "x"), 876},
        {"offset past the end", Package({881}, ""), 876},
        {"offsets descending", Package({886, 885}, "xxx"), 880},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = CpgSK::Parse(c.bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().offset, c.offset);
    }
    // An empty last entry and entries of no bytes are fine.
    EXPECT_TRUE(CpgSK::Parse(Package({884, 884}, "")).ok());
}

}  // namespace
}  // namespace mk
