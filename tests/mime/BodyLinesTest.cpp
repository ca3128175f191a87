/*
 * Table tests for the outgoing-body line helpers. WrapBodyLines breaks any line longer than 72
 * bytes with CR LF. On code page 932 it treats a two-byte character as one unit, and it treats a
 * lone CR or a lone LF as a line end. AppendDotStuffed appends text to a string, doubling every
 * dot that starts a line. Both the start of the piece and the position after CR, LF or CR LF count
 * as a line start.
 */
#include "mime/BodyLines.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::mime {
namespace {

TEST(WrapBodyLines, NoLineLongerThan72BytesAndNoCharacterSplit) {
    struct Row {
        const char* name;
        std::string in;
        int codePage;
        std::string out;
    };
    // On code page 932 these two bytes form one character; on 1252 they are two single-byte
    // characters.
    const std::string teSjis = "\x83\x65";
    // Worked case: 71 letters plus the pair make 73 bytes. On 932 the pair would cross byte 72, so
    // the break comes after byte 71. On 1252 the break falls after byte 72, between the two bytes.
    // A lone LF restarts the count, so the 73 letters that follow it become 72 plus 1.
    const Row rows[] = {
        {"100 ASCII bytes become 72 and 28", std::string(100, 'a'), 1252,
         std::string(72, 'a') + "\r\n" + std::string(28, 'a')},
        {"72 bytes stay one line", std::string(72, 'a') + "\r\n", 1252,
         std::string(72, 'a') + "\r\n"},
        {"a double-byte character crossing 72 moves whole", std::string(71, 'a') + teSjis, 932,
         std::string(71, 'a') + "\r\n" + teSjis},
        {"the same bytes on a single-byte code page split", std::string(71, 'a') + teSjis, 1252,
         std::string(71, 'a') + "\x83\r\n\x65"},
        {"a lone CR ends a line", std::string(50, 'a') + "\r" + std::string(50, 'b'), 1252,
         std::string(50, 'a') + "\r" + std::string(50, 'b')},
        {"a lone LF ends a line", std::string(50, 'a') + "\n" + std::string(73, 'b'), 1252,
         std::string(50, 'a') + "\n" + std::string(72, 'b') + "\r\n" + "b"},
        {"lead byte before a line end stands alone", std::string(70, 'a') + "\x83\r\nb", 932,
         std::string(70, 'a') + "\x83\r\nb"},
        {"every line is wrapped", std::string(150, 'a'), 1252,
         std::string(72, 'a') + "\r\n" + std::string(72, 'a') + "\r\n" + std::string(6, 'a')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WrapBodyLines(row.in, row.codePage), row.out);
    }
}

TEST(AppendDotStuffed, DotsThatStartALineAreDoubled) {
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        {"dot at the start of the piece", ".a", "..a"},
        {"dot after CR LF", "a\r\n.b\r\n", "a\r\n..b\r\n"},
        {"lone dot line", "a\r\n.\r\nb", "a\r\n..\r\nb"},
        {"dot after a bare LF", "a\n.", "a\n.."},
        {"dot after a lone CR, where the SMTP client also ends a line", "a\r.b", "a\r..b"},
        {"dots inside a line stay", "a.b. c\r\n", "a.b. c\r\n"},
        {"two dots at a line start become three", "..x", "...x"},
    };
    // Starting from "prefix" checks that the text is appended. It also checks that the start of
    // the piece counts as a line start even though "prefix" does not end with a line break.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string out = "prefix";
        AppendDotStuffed(out, row.in);
        EXPECT_EQ(out, std::string("prefix") + row.out);
    }
}

}  // namespace
}  // namespace mk::mime
