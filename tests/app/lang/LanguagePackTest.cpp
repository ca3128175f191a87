/*
 * Tests the language pack format from both sides: WriteLanguagePack turns a LanguagePackSource of
 * code page, id-to-text strings, title picture and phrase table into bytes, and
 * LanguagePack::Parse or LoadFile reads them back. As the first test spells out, a pack is "MKLP",
 * a version, the code page and a count, then 12-byte entries of id, offset and length in id order,
 * then three sections each led by a 32-bit size: string bytes, picture and phrase table. RawPack
 * writes this layout by hand so that single rules can be broken, and the reader must refuse each
 * break with the offset of the faulty field.
 */
#include "app/LanguagePack.h"

#include "base/ByteWriter.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace mk {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// EXPECT and not ASSERT because gtest's ASSERT macros can only be used in functions returning
// void.
LanguagePack MustParse(std::span<const std::uint8_t> bytes) {
    auto pack = LanguagePack::Parse(bytes);
    EXPECT_TRUE(pack.ok()) << (pack.ok() ? "" : pack.error().Describe());
    return std::move(pack).value();
}

LanguagePack MustWriteAndParse(const LanguagePackSource& source) {
    auto bytes = WriteLanguagePack(source);
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().Describe());
    return MustParse(*bytes);
}

TEST(LanguagePack, WriterEmitsTheDocumentedLayout) {
    LanguagePackSource source;
    source.codePage = 1252;
    // The entries come out as 7 then 9 although the source lists 9 first; id 9 gets offset 2
    // because it follows the two bytes of "ab", and 0xE4 0x04 is 1252 little-endian.
    source.strings = {{9, ""}, {7, "ab"}};  // the writer orders ids itself
    source.phraseTable = {0x01, 0x02};
    const std::vector<std::uint8_t> expected = {
        'M', 'K', 'L', 'P', 1,    0,    0, 0, 0xE4, 0x04, 0, 0,
        2,   0,   0,   0,                                        // header, code page 1252
        7,   0,   0,   0,   0,    0,    0, 0, 2,    0,    0, 0,  // id 7 at 0, 2 bytes
        9,   0,   0,   0,   2,    0,    0, 0, 0,    0,    0, 0,  // id 9 at 2, empty
        2,   0,   0,   0,   'a',  'b',                           // string bytes
        0,   0,   0,   0,                                        // no picture
        2,   0,   0,   0,   0x01, 0x02,                          // phrase table
    };
    auto bytes = WriteLanguagePack(source);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, expected);
}

TEST(LanguagePack, RoundTripsEverySection) {
    LanguagePackSource source;
    source.codePage = 932;
    // An empty text, a high id and bytes above 0x7F in code page 932 all round-trip.
    source.strings = {{100, "JPN"}, {6524, "OK"}, {6990, "\x82\xCD"}, {20000, ""}};
    source.titlePicture = Bytes("BM-picture");
    source.phraseTable = {9, 8, 7};
    const LanguagePack pack = MustWriteAndParse(source);
    EXPECT_EQ(pack.CodePage(), 932u);
    for (const auto& [id, text] : source.strings)
        EXPECT_EQ(pack.String(id), text) << id;
    EXPECT_EQ(std::vector<std::uint8_t>(pack.TitlePicture().begin(), pack.TitlePicture().end()),
              source.titlePicture);
    EXPECT_EQ(std::vector<std::uint8_t>(pack.PhraseTable().begin(), pack.PhraseTable().end()),
              source.phraseTable);
}

TEST(LanguagePack, MissingIdsAndSectionsAreEmpty) {
    LanguagePackSource source;
    source.strings = {{10, "ten"}, {30, "thirty"}};
    const LanguagePack pack = MustWriteAndParse(source);
    // Below, between and above the stored ids, and the extremes of the id range.
    for (std::uint32_t id : {0u, 9u, 11u, 20u, 29u, 31u, 0xFFFFFFFFu})
        EXPECT_EQ(pack.String(id), "");
    EXPECT_TRUE(pack.TitlePicture().empty());
    EXPECT_TRUE(pack.PhraseTable().empty());

    // A source with no strings at all also writes a pack that parses, and every lookup in it is
    // empty.
    const LanguagePack empty = MustWriteAndParse(LanguagePackSource{});
    EXPECT_EQ(empty.String(10), "");
}

// Texts are cut to 255 bytes on reading; in the two-byte code pages 932, 936 and 950 a lead byte
// left at index 254 would lose its trail, so it is dropped and the text stops at 254.
TEST(LanguagePack, LongTextsAreCutWithoutSplittingATwoByteCharacter) {
    struct Row {
        const char* name;
        std::uint32_t codePage;
        std::string text;
        std::size_t expectedLength;
    };
    const std::string ascii254(254, 'a');
    // Here the pairs sit at 0-1 up to 252-253, so byte 254 starts a new pair and is dropped; with
    // "a" in front, the pairs move to 1-2 up to 253-254 and all 255 bytes are kept.
    const std::string kanji(300, '\x88');  // 0x88 0x88 ... pairs of a Shift_JIS kanji
    const Row rows[] = {
        {"single-byte text is cut at 255", 1252, std::string(300, 'x'), 255},
        {"0x88 at byte 254 is an ordinary letter in 1252", 1252, ascii254 + "\x88\x88", 255},
        {"lead byte at 254 is dropped (932)", 932, ascii254 + "\x88\x9F", 254},
        {"lead byte at 254 is dropped (936)", 936, ascii254 + "\xB0\xA1", 254},
        {"lead byte at 254 is dropped (950)", 950, ascii254 + "\xA4\x40", 254},
        {"half-width katakana are one byte (932)", 932, ascii254 + "\xB1\xB2", 255},
        {"pairs fill 254, the next lead is dropped", 932, kanji, 254},
        // Byte 254 is the trail of the pair at 253 and looks like a lead byte: only walking
        // from the start tells them apart, and the pair is kept whole.
        {"trail byte at 254 that looks like a lead is kept", 932, "a" + kanji, 255},
        {"exactly 255 bytes are kept whole", 932, ascii254 + "b", 255},
        {"text stops at an embedded 0 byte", 1252, std::string("ab\0cd", 5), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LanguagePackSource source;
        source.codePage = row.codePage;
        source.strings = {{1, row.text}};
        const std::string got = MustWriteAndParse(source).String(1);
        // Each expected text is a prefix of the row's text, so only the cut point differs between
        // rows.
        EXPECT_EQ(got, row.text.substr(0, row.expectedLength));
    }
}

// A pack laid out by hand so that each row can break exactly one rule.
struct RawPack {
    std::vector<std::uint8_t> magic = Bytes("MKLP");
    std::uint32_t version = 1;
    std::uint32_t codePage = 1252;
    std::optional<std::uint32_t> count;  // defaults to entries.size()
    struct Entry {
        std::uint32_t id, offset, length;
    };
    // With a 16-byte header, entry 0 starts at 16 and entry 1 at 28, each with id at +0, offset at
    // +4 and length at +8; these are the offsets the refusal rows below expect.
    std::vector<Entry> entries = {{1, 0, 2}, {5, 2, 3}};
    std::string strings = "abcde";
    std::string picture;
    std::string phrases;
    std::string tail;

    // Each of the three sections is written as its size followed by its bytes, and tail follows
    // the phrase table so that extra bytes can be added after it.
    std::vector<std::uint8_t> Build() const {
        ByteWriter w;
        w.bytes(magic);
        w.u32le(version);
        w.u32le(codePage);
        w.u32le(count.value_or(static_cast<std::uint32_t>(entries.size())));
        for (const Entry& e : entries) {
            w.u32le(e.id);
            w.u32le(e.offset);
            w.u32le(e.length);
        }
        for (const std::string* s : {&strings, &picture, &phrases}) {
            w.u32le(static_cast<std::uint32_t>(s->size()));
            w.text(*s);
        }
        w.text(tail);
        return w.take();
    }
};

TEST(LanguagePack, HandBuiltPackParses) {
    const LanguagePack pack = MustParse(RawPack{}.Build());
    EXPECT_EQ(pack.String(1), "ab");
    EXPECT_EQ(pack.String(5), "cde");
}

TEST(LanguagePack, HostilePacksAreRefusedWithTheirOffset) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
        std::size_t offset;
    };
    // Starts from the valid default pack, applies one change and builds, so each row breaks one
    // rule.
    auto with = [](auto change) {
        RawPack p;
        change(p);
        return p.Build();
    };
    // The good pack is 57 bytes: 16 of header, 24 of entries, 4 + 5 of string bytes and 4 each for
    // the empty picture and phrase sections.
    const std::vector<std::uint8_t> good = RawPack{}.Build();
    std::vector<Row> rows = {
        {"empty file", {}, "truncated data: magic", 0},
        {"bad magic", with([](RawPack& p) { p.magic = Bytes("MKLQ"); }), "not a language pack", 0},
        {"newer version", with([](RawPack& p) { p.version = 2; }), "unknown format version", 4},
        {"unknown code page", with([](RawPack& p) { p.codePage = 65001; }), "unknown code page", 8},
        {"count over the cap", with([](RawPack& p) { p.count = kMaxPackStrings + 1; }),
         "too many strings", 12},
        {"count past the end", with([](RawPack& p) { p.count = 1000; }),
         "string table runs past the end", 12},
        {"duplicate id", with([](RawPack& p) { p.entries[1].id = 1; }), "duplicate string id", 28},
        {"ids out of order", with([](RawPack& p) {
             p.entries = {{5, 0, 2}, {1, 2, 3}};
         }),
         "string ids out of order", 28},
        {"stored length over the cap",
         with([](RawPack& p) { p.entries[0].length = kMaxStoredStringBytes + 1; }),
         "string too long", 24},
        {"offset past the string bytes", with([](RawPack& p) { p.entries[1].offset = 6; }),
         "string outside the string bytes", 32},
        {"length past the string bytes", with([](RawPack& p) { p.entries[1].length = 4; }),
         "string outside the string bytes", 32},
        // offset + length wraps around 2^32 when added in 32 bits
        {"offset and length that wrap", with([](RawPack& p) {
             // 0xFFFFFFFF + 2 is 1 modulo 2^32, which would look as if it fell inside the 5 string
             // bytes.
             p.entries[1] = {5, 0xFFFFFFFF, 2};
         }),
         "string outside the string bytes", 32},
        {"trailing bytes", with([](RawPack& p) { p.tail = "x"; }), "bytes after the phrase table",
         good.size()},
    };
    // Every truncation of a good pack fails cleanly, wherever it is cut.
    for (std::size_t size = 0; size < good.size(); ++size)
        rows.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + size),
                        nullptr, 0});
    // A section size larger than what is left.
    std::vector<std::uint8_t> big_picture = good;
    // good.size() - 8 is 49, the low byte of the picture size field, so the picture claims 255
    // bytes where only 8 remain.
    big_picture[good.size() - 8] = 0xFF;
    rows.push_back({"picture size past the end", big_picture,
                    "section runs past the end of the file", good.size() - 8});

    // Truncation rows carry no message and only have to fail; every other row must also name the
    // fault and give its offset.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " (" + std::to_string(row.bytes.size()) + " bytes)");
        auto pack = LanguagePack::Parse(row.bytes);
        ASSERT_FALSE(pack.ok());
        if (!row.message)
            continue;
        EXPECT_NE(pack.error().message.find(row.message), std::string::npos)
            << pack.error().Describe();
        EXPECT_EQ(pack.error().offset, row.offset) << pack.error().Describe();
    }
}

// The writer must not produce a pack the reader refuses: code page 437 and a text one byte over
// the stored cap are both rejected.
TEST(LanguagePack, WriterRefusesWhatTheReaderWouldRefuse) {
    LanguagePackSource bad_code_page;
    bad_code_page.codePage = 437;
    EXPECT_FALSE(WriteLanguagePack(bad_code_page).ok());

    LanguagePackSource too_long;
    too_long.strings = {{1, std::string(kMaxStoredStringBytes + 1, 'x')}};
    EXPECT_FALSE(WriteLanguagePack(too_long).ok());

    LanguagePackSource at_limit;
    at_limit.strings = {{1, std::string(kMaxStoredStringBytes, 'x')}};
    // A text of exactly the stored cap is written, but reading it back gives at most
    // kLanguageStringMax bytes.
    EXPECT_EQ(MustWriteAndParse(at_limit).String(1).size(), kLanguageStringMax);
}

TEST(LanguagePack, LoadFileReadsAPackAndRefusesOversizedFiles) {
    const TempFolder folder("mk_lang_test");
    const std::string good = folder.File("MK_ENU.mklang");
    const std::string huge = folder.File("huge.mklang");
    {
        LanguagePackSource source;
        source.strings = {{6524, "OK"}};
        const auto bytes = *WriteLanguagePack(source);
        std::ofstream(good, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::ofstream out(huge, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Sparse tail: the size check must refuse it before reading.
        out.seekp(static_cast<std::streamoff>(kMaxPackBytes));
        out.put('\0');
    }
    auto pack = LanguagePack::LoadFile(good);
    ASSERT_TRUE(pack.ok()) << pack.error().Describe();
    EXPECT_EQ(pack->String(6524), "OK");
    EXPECT_FALSE(LanguagePack::LoadFile(huge).ok());
    // A file that does not exist also fails.
    EXPECT_FALSE(LanguagePack::LoadFile(folder.File("absent.mklang")).ok());
}

}  // namespace
}  // namespace mk
