/*
 * Table tests for the mail Base64 coder. The encoder writes 76-character lines, each ended by a
 * lone CR. The decoder reads CR LF lines, cuts the text into slices as long as its first line, and
 * writes each line's bytes into that line's own slot. A line that yields nothing fails the
 * decoding and reports its starting offset. A round trip adds an LF after every CR so the decoder
 * accepts the encoder's text. Base64DecodeRun decodes one unbroken run and stops where decoding a
 * line would stop.
 */
#include "mime/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::mime {
namespace {

// Appends s n times; an n of zero or less gives an empty string.
std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out.append(s);
    return out;
}

TEST(Base64Encode, LinesOf76CharactersEachEndedByOneCr) {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    const std::string a57(57, 'a');
    // Three input bytes make four characters. So 57 bytes make 19 quartets, 76 characters, which
    // fill exactly one line, and byte 58 starts a second line of its own.
    const Row rows[] = {
        {"empty input gives nothing", "", ""},
        {"one byte pads with ==", "A", "QQ==\r"},
        {"two bytes pad with =", "AB", "QUI=\r"},
        {"three bytes need no pad", "ABC", "QUJD\r"},
        {"57 bytes fill exactly one line", a57, Repeat("YWFh", 19) + "\r"},
        {"58th byte starts a new CR-ended line", a57 + "a", Repeat("YWFh", 19) + "\rYQ==\r"},
        {"high bytes use the whole alphabet", "\xFB\xFF\xBF", "+/+/\r"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Base64Encode(row.in), row.out);
    }
}

TEST(Base64Decode, DecodesEachLineIntoItsSlot) {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    // 76 characters plus CR LF make 78 bytes; this first line sets the slice length the row below
    // depends on.
    const std::string line78 = Repeat("YWFh", 19) + "\r\n";
    const Row rows[] = {
        {"empty text gives no bytes", "", ""},
        {"one CR LF line", "QUJD\r\n", "ABC"},
        {"pad in the third place gives one byte", "QQ==\r\n", "A"},
        {"pad in the fourth place gives two bytes", "QUI=\r\n", "AB"},
        {"text without LF loses its last two characters", "QUJDREVGR0g", "ABCDEF"},
        {"two full lines", "QUJD\r\nREVG\r\n", "ABCDEF"},
        {"rest is read up to its last two bytes", "QUJDREVG\r\nSEhJS0x", "ABCDEFHHI"},
        // The first line fixes the slice length: the later short lines are read as one
        // 78-byte slice, whose CR LF ends the decoding of that slice.
        {"first line of 78 bytes slices all the text", line78 + "QUJD\r\nREVG\r\n",
         std::string(57, 'a') + "ABC"},
        // A line cut short by a bad character leaves the rest of its slot unfilled; the
        // count covers only the bytes the lines gave, so the tail of the last line goes.
        {"shortened line keeps later lines in their slots", "QUJD!!!!\r\nREVGSEhJ\r\n",
         std::string("ABC\0\0\0DEF", 9)},
        {"bad character stops the line, not the text", "QUJD*UJD\r\nREVGSEhJ\r\n",
         std::string("ABC\0\0\0DEF", 9)},
    };
    // ASSERT_TRUE returns from the whole test, so the first row that fails to decode hides the
    // rows after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto decoded = Base64Decode(row.in);
        ASSERT_TRUE(decoded.ok()) << decoded.error().Describe();
        EXPECT_EQ(*decoded, row.out);
    }
}

TEST(Base64Decode, FailsWhereALineYieldsNothing) {
    struct Row {
        const char* name;
        std::string in;
        std::size_t offset;
    };
    // Each offset is where the failing line starts. In the "second line" rows, "QUJD\r\n" takes 6
    // bytes, so the failing line begins at offset 6.
    const Row rows[] = {
        {"bad character in the first quartet", "QU*D\r\n", 0},
        {"pad in the second place", "Q===\r\n", 0},
        {"pad in the first place", "=QUI\r\n", 0},
        {"empty first line", "\r\nQUJD\r\n", 0},
        {"second line of garbage", "QUJD\r\n!!!!\r\n", 6},
        {"rest of two bytes yields nothing", "QUJD\r\nQU", 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto decoded = Base64Decode(row.in);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().offset, row.offset);
    }
}

TEST(Base64Decode, ReadsWhatTheEncoderWritesOnceLinesEndInCrLf) {
    // The bytes i * 7 + i / 256, cut to char, cover a wide spread of byte values. The sizes sit
    // around the 57-byte line: one short of it, exactly one line, one over it, and two full lines
    // (114).
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes.push_back(static_cast<char>(i * 7 + i / 256));
    for (std::size_t size : {1u, 56u, 57u, 58u, 114u, 1000u}) {
        SCOPED_TRACE(size);
        std::string wire;
        // The encoder ends lines with a lone CR and the decoder reads CR LF lines, so an LF is
        // added after each CR.
        for (char c : Base64Encode(bytes.substr(0, size))) {
            wire.push_back(c);
            if (c == '\r')
                wire.push_back('\n');
        }
        auto decoded = Base64Decode(wire);
        ASSERT_TRUE(decoded.ok()) << decoded.error().Describe();
        EXPECT_EQ(*decoded, bytes.substr(0, size));

        // The appending form writes the same text after what is there.
        std::string appended = "x";
        AppendBase64Lines(appended,
                          std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), size));
        EXPECT_EQ(appended, "x" + Base64Encode(bytes.substr(0, size)));
    }
}

// "QUI=REVG" stops after the padded quartet, giving "AB". "QUJD?=RE" stops at the bad character
// after "ABC". "QUJ" is too short for any quartet and gives nothing.
TEST(Base64DecodeRun, StopsWhereALineWould) {
    EXPECT_EQ(Base64DecodeRun("QUJDREVG"), "ABCDEF");
    EXPECT_EQ(Base64DecodeRun("QUI=REVG"), "AB");
    EXPECT_EQ(Base64DecodeRun("QUJD?=RE"), "ABC");
    EXPECT_EQ(Base64DecodeRun("QUJ"), "");
}

}  // namespace
}  // namespace mk::mime
