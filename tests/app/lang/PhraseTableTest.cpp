/*
 * Tests the phrase table: a 32-bit count, then 10-byte entries of 32-bit key, 32-bit offset and
 * 16-bit length in key order, then a text area whose bytes are stored scrambled. WritePhraseTable
 * builds a table from a key-to-text map and sorts the keys, LookupPhrase returns one phrase or an
 * empty string for a missing key or a damaged table, and ReadPhraseTable returns every phrase or
 * the offset of the first fault. The fixture is scrambled by hand so that the writer, the lookup
 * and the byte functions are checked against bytes the library did not make.
 */
#include "app/PhraseTable.h"

#include "base/ByteWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

namespace mk {
namespace {

// The reading rule as the visit report applies it, written out independently of the
// library: a stored byte s stands for NOT(s rotated right by 3).
std::uint8_t ReferenceUnscramble(std::uint8_t s) {
    // std::rotr rotates the byte right by 3 and ~ then inverts it; the cast drops the int
    // promotion back to 8 bits.
    return static_cast<std::uint8_t>(~std::rotr(s, 3));
}

// Two phrases, key 5 "Hi" and key 9 "!", scrambled by hand:
// 'H' 0x48 -> NOT 0xB7 -> rotate left 3 -> 0xBD; 'i' 0x69 -> 0x96 -> 0xB4; '!' 0x21 -> 0xDE ->
// 0xF6.
const std::vector<std::uint8_t> kTwoPhrases = {
    2,    0,    0,    0,                    // count
    5,    0,    0,    0, 0, 0, 0, 0, 2, 0,  // key 5, offset 0, length 2
    9,    0,    0,    0, 2, 0, 0, 0, 1, 0,  // key 9, offset 2, length 1
    0xBD, 0xB4, 0xF6,                       // text area
};

TEST(PhraseTable, HandScrambledFixtureReadsBackByTheReadingRule) {
    std::string decoded;
    // The text area starts at byte 24: 4 for the count plus two 10-byte entries.
    for (std::size_t i = 24; i < kTwoPhrases.size(); ++i)
        decoded += static_cast<char>(ReferenceUnscramble(kTwoPhrases[i]));
    ASSERT_EQ(decoded, "Hi!");

    EXPECT_EQ(LookupPhrase(kTwoPhrases, 5, 1252), "Hi");
    EXPECT_EQ(LookupPhrase(kTwoPhrases, 9, 1252), "!");
    for (std::uint32_t missing : {0u, 4u, 6u, 10u, 0xFFFFFFFFu})
        EXPECT_EQ(LookupPhrase(kTwoPhrases, missing, 1252), "") << missing;
}

TEST(PhraseTable, WriterProducesTheFixtureBytes) {
    // The keys are given out of order and must still produce the fixture byte for byte.
    auto table = WritePhraseTable({{9, "!"}, {5, "Hi"}});
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(*table, kTwoPhrases);
}

// All 256 byte values are checked, so scrambling is a one-to-one inverse of both the reference
// rule and the library's own unscramble.
TEST(PhraseTable, ScramblingInvertsTheReadingRuleForEveryByte) {
    for (int b = 0; b < 256; ++b) {
        const auto text = static_cast<std::uint8_t>(b);
        EXPECT_EQ(ReferenceUnscramble(ScramblePhraseByte(text)), text) << b;
        EXPECT_EQ(UnscramblePhraseByte(ScramblePhraseByte(text)), text) << b;
    }
}

// Keys 347 to 355 and 1000, 1007 up to 1441, plus 1201 and 1202 placed between them, give enough
// entries for the search to be exercised; 356, just above the first run, must come back empty.
TEST(PhraseTable, ManyPhrasesRoundTripThroughTheBinarySearch) {
    std::map<std::uint32_t, std::string> phrases;
    for (std::uint32_t key = 347; key <= 355; ++key)
        phrases[key] = "degree " + std::to_string(key);
    for (std::uint32_t key = 1000; key <= 1443; key += 7)
        phrases[key] = "remark " + std::to_string(key);
    phrases[1201] = "";
    phrases[1202] = std::string("\x93\xFA\x96\x7B", 4);  // bytes above 0x7F survive too
    auto table = WritePhraseTable(phrases);
    ASSERT_TRUE(table.ok());
    for (const auto& [key, text] : phrases)
        EXPECT_EQ(LookupPhrase(*table, key, 932), text) << key;
    EXPECT_EQ(LookupPhrase(*table, 356, 932), "");
}

TEST(PhraseTable, WriterRefusesPhrasesALookUpWouldCut) {
    EXPECT_FALSE(WritePhraseTable({{1, std::string(kPhraseMax + 1, 'x')}}).ok());
    EXPECT_TRUE(WritePhraseTable({{1, std::string(kPhraseMax, 'x')}}).ok());
}

// Always writes one entry with key 7 whatever count is claimed, so a count of 2 names an entry
// that is not there; the text is scrambled as the writer would scramble it.
std::vector<std::uint8_t> OnePhraseTable(std::uint32_t count, std::uint32_t offset,
                                         std::uint16_t length, const std::string& text) {
    ByteWriter w;
    w.u32le(count);
    w.u32le(7);
    w.u32le(offset);
    w.u16le(length);
    for (char c : text)
        w.u8(ScramblePhraseByte(static_cast<std::uint8_t>(c)));
    return w.take();
}

TEST(PhraseTable, ForeignTablesAreReadSafely) {
    const std::string ascii254(254, 'a');
    struct Row {
        const char* name;
        std::vector<std::uint8_t> table;
        std::uint32_t codePage;
        std::string expected;
    };
    // In "offset past the text" 3 is beyond the 2 text bytes, and in "length past the text" 1 + 2
    // = 3 also runs past them; each damaged table gives an empty phrase, not a failure.
    const Row rows[] = {
        {"empty resource", {}, 932, ""},
        {"count only", {1, 0, 0}, 932, ""},
        {"count past the entries", OnePhraseTable(2, 0, 2, "ab"), 932, ""},
        {"count over the cap", OnePhraseTable(kMaxPhrases + 1, 0, 2, "ab"), 932, ""},
        {"offset past the text", OnePhraseTable(1, 3, 1, "ab"), 932, ""},
        {"length past the text", OnePhraseTable(1, 1, 2, "ab"), 932, ""},
        {"offset near 2^32", OnePhraseTable(1, 0xFFFFFFFF, 2, "ab"), 932, ""},
        {"long phrase cut at 255", OnePhraseTable(1, 0, 300, std::string(300, 'x')), 1252,
         std::string(255, 'x')},
        {"cut never leaves a lead byte", OnePhraseTable(1, 0, 256, ascii254 + "\x88\x9F"), 932,
         ascii254},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LookupPhrase(row.table, 7, row.codePage), row.expected);
    }
}

TEST(PhraseTable, ReadingAWholeTableGivesEveryPhraseOrTheFault) {
    auto all = ReadPhraseTable(kTwoPhrases);
    ASSERT_TRUE(all.ok()) << all.error().Describe();
    EXPECT_EQ(*all, (std::map<std::uint32_t, std::string>{{5, "Hi"}, {9, "!"}}));

    struct Case {
        const char* name;
        std::size_t at;  // byte to change
        std::uint8_t value;
        std::size_t errorOffset;
    };
    // Byte 14 is the key of the second entry (4 + 10), set equal to the first key; byte 22 is the
    // low byte of its length, and offset 2 + length 2 runs past the 3 text bytes, reported at 18,
    // that entry's offset field; byte 0 is the count.
    const Case cases[] = {
        {"keys out of order", 14, 5, 14},
        {"text past the end", 22, 2, 18},
        {"count beyond the entries", 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = kTwoPhrases;
        bytes[c.at] = c.value;
        auto read = ReadPhraseTable(bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().offset, c.errorOffset);
    }
    auto longer = kTwoPhrases;
    longer.push_back(0);
    auto read = ReadPhraseTable(longer);
    ASSERT_FALSE(read.ok());
    // The extra byte sits right after the 3 text bytes, at 24 + 3 = 27, and is reported there.
    EXPECT_EQ(read.error().offset, 27u);
}

}  // namespace
}  // namespace mk
