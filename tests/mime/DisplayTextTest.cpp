/*
 * Tests how message text is made ready for display. MarkLines puts a charset marker at the start
 * of the text and after every CRLF. PrepareDisplayText picks that marker from the header block's
 * charset and a DisplaySettings value, and converts UTF-8 bodies into a code page chosen by the
 * settings. DeleteMarkers strips markers again, and CodePageToUtf8 converts local code-page text
 * to UTF-8. Each table row runs under SCOPED_TRACE, so a failure names its row.
 */
#include "mime/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

#include "mime/CharsetMarker.h"
#include "mime/CodePageConvert.h"

namespace mk::mime {
namespace {

// Copies of the marker constants as std::string, so expected outputs can be built with +.
const std::string kF00(kMarkerAnsi);
const std::string kF80(kMarkerShiftJis);
const std::string kF86(kMarkerGb2312);
const std::string kF88(kMarkerBig5);

TEST(MarkLines, MarkerAtTheStartAndAfterEveryCrLf) {
    // Empty input still gets one marker. A trailing CRLF produces a final marker with nothing
    // after it. A lone CR or LF is not a line end. An empty marker leaves the text as it is.
    EXPECT_EQ(MarkLines("", kF80), kF80);
    EXPECT_EQ(MarkLines("a\r\nb\r\n", kF80), kF80 + "a\r\n" + kF80 + "b\r\n" + kF80);
    EXPECT_EQ(MarkLines("a\rb\nc", kF88), kF88 + "a\rb\nc");
    EXPECT_EQ(MarkLines("a\r\n", ""), "a\r\n");
}

TEST(PrepareDisplayText, CharacterSetFromTheHeaderBlock) {
    struct Row {
        const char* name;
        std::string header;
        std::string body;
        DisplaySettings settings;
        std::string out;
    };
    const std::string body = "one\r\ntwo";
    const DisplaySettings plain{};
    // DisplaySettings is filled by position. Going by the rows, the first field chooses the marker
    // or code page (1 Shift_JIS, 3 Big5), the second turns on marking of US-ASCII text, and the
    // third is a system language number.
    const DisplaySettings japaneseForeign{1, false, 1033};
    const DisplaySettings markAscii{3, true, 1033};
    // With this line and no charset the body is treated as Japanese. Once a charset is named, or
    // the line's case differs, the body gets kF00 instead.
    const std::string older = "X-Mailer: MossKit for Windows ver. 2.0 jp\r\n";
    // The last row shows that the us-ascii match is taken before the later "UTF-8" text, so the
    // UTF-8 bytes are neither converted nor marked.
    const Row rows[] = {
        {"US-ASCII unmarked by default", "Content-Type: text/plain; charset=us-ascii\r\n", body,
         plain, body},
        {"US-ASCII marked when the flag says so", "Content-Type: text/plain; charset=US-ASCII\r\n",
         body, markAscii, kF88 + "one\r\n" + kF88 + "two"},
        {"ISO-8859-1 takes the foreign marker", "Content-Type: text/plain; charset=iso-8859-1\r\n",
         body, japaneseForeign, kF80 + "one\r\n" + kF80 + "two"},
        {"ISO-8859-1 body with markers is left alone",
         "Content-Type: text/plain; charset=ISO-8859-1\r\n", kF80 + "x\r\n" + kF88 + "y", plain,
         kF80 + "x\r\n" + kF88 + "y"},
        {"GB2312", "Content-Type: text/plain; charset=gb2312\r\n", body, plain,
         kF86 + "one\r\n" + kF86 + "two"},
        {"BIG5", "Content-Type: text/plain; charset=big5\r\n", body, plain,
         kF88 + "one\r\n" + kF88 + "two"},
        {"ISO-2022-JP is Japanese", "Content-Type: text/plain; charset=ISO-2022-JP\r\n", body,
         plain, kF80 + "one\r\n" + kF80 + "two"},
        {"Shift_JIS is Japanese", "Content-Type: text/plain; charset=shift_jis\r\n", body, plain,
         kF80 + "one\r\n" + kF80 + "two"},
        {"older edition without charset is Japanese", "Subject: hi\r\n" + older, body, plain,
         kF80 + "one\r\n" + kF80 + "two"},
        {"older edition naming a charset is not",
         "Content-Type: text/plain; charset=x-unknown\r\n" + older, body, plain,
         kF00 + "one\r\n" + kF00 + "two"},
        {"older-edition lines compare case-sensitively",
         "x-mailer: mosskit for windows ver. 2.0 jp\r\n", body, plain,
         kF00 + "one\r\n" + kF00 + "two"},
        {"anything else takes the foreign marker", "Subject: hi\r\n", body, japaneseForeign,
         kF80 + "one\r\n" + kF80 + "two"},
        {"US-ASCII is tested before a later label",
         "Content-Type: text/plain; charset=us-ascii\r\nX-Note: UTF-8\r\n", "caf\xC3\xA9", plain,
         "caf\xC3\xA9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrepareDisplayText(row.header, row.body, row.settings), row.out);
    }
}

TEST(PrepareDisplayText, Utf8BecomesTheSettingsCodePage) {
    const std::string header = "Content-Type: text/plain; charset=utf-8\r\n";
    struct Row {
        const char* name;
        DisplaySettings settings;
        std::string body;
        std::string out;
    };
    // Setting 0 converts to the system code page, which follows the third field: the 1041 row
    // gives a double-byte result, while the 1033 rows give single bytes. Unencodable characters
    // and each broken UTF-8 sequence each become one '?'. In "a\xFF\xC3b\xE3\x83", 0xFF and the
    // lone 0xC3 give two, and the truncated three-byte sequence at the end gives one.
    const Row rows[] = {
        {"setting 0 uses the system code page",
         {0, false, 1033},
         "caf\xC3\xA9\r\nok",
         kF00 + "caf\xE9\r\n" + kF00 + "ok"},
        {"setting 1 is Shift_JIS",
         {1, false, 1033},
         "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88",
         kF80 + "\x83\x65\x83\x58\x83\x67"},
        {"setting 3 is Big5", {3, false, 1033}, "\xE4\xB8\xAD", kF88 + "\xA4\xA4"},
        {"setting 0 on a Japanese system", {0, false, 1041}, "\xE3\x83\x86", kF00 + "\x83\x65"},
        {"characters the code page lacks become ?",
         {0, false, 1033},
         "a\xE4\xB8\xAD"
         "b",
         kF00 + "a?b"},
        {"broken UTF-8 becomes ?",
         {0, false, 1033},
         "a\xFF\xC3"
         "b\xE3\x83",
         kF00 + "a??b?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrepareDisplayText(header, row.body, row.settings), row.out);
    }
}

TEST(CharsetMarker, DeleteMarkersTakesEscFAndTwoBytes) {
    // A marker is ESC, 'F' and the two following bytes. A marker cut short at the end of the text
    // is dropped entirely. ESC followed by anything other than 'F' is kept, and so is a trailing
    // lone ESC.
    EXPECT_EQ(DeleteMarkers(kF80 + "a" + kF88 + "b"), "ab");
    EXPECT_EQ(DeleteMarkers("a\x1B"
                            "F8"),
              "a");
    EXPECT_EQ(DeleteMarkers("a\x1B"
                            "Gxx\x1B"),
              "a\x1B"
              "Gxx\x1B");
}

TEST(CodePageConvert, LocalTextToUtf8) {
    // Bytes the code page cannot decode, such as a lead byte at the end of code page 932 text,
    // become U+FFFD (EF BF BD in UTF-8).
    EXPECT_EQ(CodePageToUtf8("\x83\x65", 932), "\xE3\x83\x86");
    EXPECT_EQ(CodePageToUtf8("caf\xE9", 1252), "caf\xC3\xA9");
    EXPECT_EQ(CodePageToUtf8("a\x83", 932), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace mk::mime
