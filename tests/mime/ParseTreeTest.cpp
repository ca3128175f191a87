// Splitting received messages into their tree of parts, and the limits that keep hostile
// messages bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mime/Parser.h"

namespace mk::mime {
namespace {

// CR LF shown as "|", so that a description is one line per part.
std::string Visible(std::string_view text) {
    // Copies the text byte by byte. A CR LF pair becomes one '|'. A lone CR or LF is copied as it
    // stands. At the last byte, substr yields a single character, so a trailing CR never matches
    // the pair.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\r\n") {
            out += '|';
            // Skips the LF of the pair, so the two bytes leave one mark.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One line per part, in tree order: depth, index among siblings, header and body.
std::string Describe(const CMailPart* part) {
    // Walks the siblings in a loop and the children by recursion. Each part prints before its
    // children, and its children print before its next sibling.
    std::string out;
    for (; part; part = part->nextSibling) {
        out += std::to_string(part->depth) + "." + std::to_string(part->index) + " [" +
               Visible(part->header) + "] {" + Visible(part->body) + "}\n";
        // Printing the children here gives the nested order 1.0, 2.0, 2.1, 1.1 rather than all
        // depth-1 parts first.
        out += Describe(part->firstChild);
    }
    return out;
}

// Uses a fresh parser with default settings for each message, so no state carries from one row to
// the next.
std::string ParseAndDescribe(const std::string& message) {
    CProcMailBody2 parser(ParserSettings{});
    parser.Parse(message);
    return Describe(parser.rootMessagePart);
}

struct TreeCase {
    const char* name;
    std::string message;
    std::string expected;
};

// The boundary is written in mixed case on purpose. Rows append "\r\n" to it to end the header
// block with an empty line.
const std::string kMixed = "Content-Type: multipart/mixed; boundary=\"xYz\"\r\n";

// Each row gives a message and its expected Describe output. The row without a closing delimiter
// shows that only a part followed by another delimiter becomes a child. The last delimiter and all
// text after it stay in the root's body. Where no empty line ends the header, the short text "ab"
// gives header "a" and an empty body.
TEST(ParseTree, SplitsAsDelimitersSay) {
    const TreeCase cases[] = {
        {"single part: header up to the CR LF before the empty line",
         "Subject: hi\r\n\r\nHello\r\n", "0.0 [Subject: hi|] {Hello|}\n"},
        {"no empty line: the header is the first byte, the body starts at the fourth",
         "Subject: hi\r\nHello", "0.0 [S] {ject: hi|Hello}\n"},
        {"tiny text without empty line", "ab", "0.0 [a] {}\n"},
        {"opening empty line: no header, nothing lost", "\r\nfirst\r\n\r\nsecond",
         "0.0 [] {first||second}\n"},
        {"empty message", "", "0.0 [] {}\n"},
        {"preamble dropped, epilogue cut, boundary compared without case",
         kMixed + "\r\npreamble\r\n--XYZ\r\nA: 1\r\n\r\none\r\n--xyz\r\nA: 2\r\n\r\ntwo\r\n"
                  "--Xyz--\r\nepilogue\r\n",
         "0.0 [" + std::string("Content-Type: multipart/mixed; boundary=\"xYz\"|") +
             "] {}\n1.0 [A: 1|] {one}\n1.1 [A: 2|] {two}\n"},
        {"no closing delimiter: the text after the last part stays the container's body",
         kMixed + "\r\n--xYz\r\nA: 1\r\n\r\none\r\n--xYz\r\nA: 2\r\n\r\nunfinished",
         "0.0 [Content-Type: multipart/mixed; boundary=\"xYz\"|] {--xYz|A: 2||unfinished}\n"
         "1.0 [A: 1|] {one}\n"},
        {"unquoted boundary runs to the CR",
         "Content-Type: multipart/mixed; boundary=b1\r\n\r\n--b1\r\n\r\nx\r\n--b1--\r\n",
         "0.0 [Content-Type: multipart/mixed; boundary=b1|] {}\n1.0 [] {x}\n"},
        {"no space after the colon: not a container",
         "Content-Type:multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nx\r\n--b--\r\n",
         "0.0 [Content-Type:multipart/mixed; boundary=b|] {--b||x|--b--|}\n"},
        {"nested containers",
         kMixed + "\r\n--xYz\r\nContent-Type: multipart/alternative; boundary=\"in\"\r\n\r\n"
                  "--in\r\nB: 1\r\n\r\nplain\r\n--in\r\nB: 2\r\n\r\nhtml\r\n--in--\r\n"
                  "\r\n--xYz\r\nA: 2\r\n\r\nfile\r\n--xYz--\r\n",
         "0.0 [Content-Type: multipart/mixed; boundary=\"xYz\"|] {}\n"
         "1.0 [Content-Type: multipart/alternative; boundary=\"in\"|] {}\n"
         "2.0 [B: 1|] {plain}\n2.1 [B: 2|] {html}\n1.1 [A: 2|] {file}\n"},
        {"empty part between two delimiters",
         kMixed + "\r\n--xYz\r\n\r\n--xYz\r\nA: 2\r\n\r\ntwo\r\n--xYz--",
         "0.0 [Content-Type: multipart/mixed; boundary=\"xYz\"|] {}\n1.0 [] {}\n"
         "1.1 [A: 2|] {two}\n"},
    };
    // Each row's name goes into the trace. EXPECT rather than ASSERT lets every row run after one
    // fails.
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseAndDescribe(c.message), c.expected);
    }
}

TEST(ParseTree, TopLevelFields) {
    CProcMailBody2 parser(ParserSettings{});
    parser.Parse("MIME-Version: 1.0\r\nX-Mailer: MossKit for Linux ver. 2.11\r\n" + kMixed +
                 "Subject: =?ISO-8859-1?Q?Caf=E9?=\r\n\r\n--xYz\r\n\r\nx\r\n--xYz--\r\n");
    EXPECT_TRUE(parser.hasMimeVersion);
    EXPECT_TRUE(parser.senderIsMossKit);
    EXPECT_TRUE(parser.topLevelMultipart);
    // The header says "xYz", but the stored boundary is upper-cased. This fits the delimiter
    // comparison without case in the first test.
    EXPECT_EQ(parser.topLevelBoundary, "XYZ");
    // Only the field value is kept, without the field name or the trailing CR LF.
    EXPECT_EQ(parser.xMailer, "MossKit for Linux ver. 2.11");
    // The Q-encoded word =E9 decodes to the single byte 0xE9.
    EXPECT_EQ(parser.summary.subject, "Caf\xE9");
    // Two counts the root container plus its one part, so PartCount includes the root.
    EXPECT_EQ(parser.PartCount(), 2u);

    // This message has no MIME-Version field and carries a different X-Mailer value, so all three
    // flags stay false.
    CProcMailBody2 plain(ParserSettings{});
    plain.Parse("X-Mailer: Other 1.0\r\n\r\nbody");
    EXPECT_FALSE(plain.hasMimeVersion);
    EXPECT_FALSE(plain.senderIsMossKit);
    EXPECT_FALSE(plain.topLevelMultipart);
}

// Header lines of a Japanese-language user are converted to Shift_JIS before any field
// is read; on other interfaces they stay as received.
TEST(ParseTree, JapaneseInterfaceConvertsTheHeader) {
    const std::string eucSubject = "Subject: \xA5\xC6\xA5\xB9\xA5\xC8\r\n";  // "テスト" in EUC-JP
    const std::string jisSubject = "Subject: \x1B$B%F%9%H\x1B(B\r\n";
    // Both header forms in the loop must convert to these same bytes.
    const std::string sjis = "\x83\x65\x83\x58\x83\x67";
    for (const std::string& header : {eucSubject, jisSubject}) {
        ParserSettings japanese;
        // Only this setting differs from the default parser used below.
        japanese.interfaceLanguage = 1041;
        CProcMailBody2 parser(japanese);
        parser.Parse(header + "\r\nbody");
        EXPECT_EQ(parser.summary.subject, sjis);

        CProcMailBody2 english(ParserSettings{});
        english.Parse(header + "\r\nbody");
        // substr(9, size - 11) drops "Subject: " (9 bytes) and the final CR LF (2 bytes). So
        // without the setting, the subject is the received bytes unchanged.
        EXPECT_EQ(english.summary.subject, header.substr(9, header.size() - 11));
    }
}

// Builds the message from the innermost part outward, so the outermost container uses b0x. With n
// levels, the innermost text sits at depth n. The trailing x keeps one boundary from being a
// prefix of another, as b1 would be of b10.
std::string Nested(int levels, const std::string& innermost) {
    std::string text = innermost;
    for (int i = levels - 1; i >= 0; --i) {
        const std::string b = "b" + std::to_string(i) + "x";
        text = "Content-Type: multipart/mixed; boundary=" + b + "\r\n\r\n--" + b + "\r\n" + text +
               "\r\n--" + b + "--\r\n";
    }
    return text;
}

int MaxDepth(const CMailPart* part) {
    // An empty list returns -1. A lone root returns 0.
    int depth = -1;
    for (; part; part = part->nextSibling)
        depth = std::max({depth, part->depth, MaxDepth(part->firstChild)});
    return depth;
}

const CMailPart* Deepest(const CMailPart* part) {
    // Follows only first children. The caller must pass a non-null part.
    while (part->firstChild)
        part = part->firstChild;
    return part;
}

TEST(ParseTreeLimits, NestingStopsAtTheDepthLimitKeepingTheRestAsBody) {
    const std::string innermost = "X: 1\r\n\r\ninnermost text";
    {
        CProcMailBody2 parser(ParserSettings{});
        // At exactly the limit, every level is split and the innermost body comes out exact.
        parser.Parse(Nested(kMaxPartDepth, innermost));
        EXPECT_EQ(MaxDepth(parser.rootMessagePart), kMaxPartDepth);
        EXPECT_EQ(Deepest(parser.rootMessagePart)->body, "innermost text");
    }
    {
        CProcMailBody2 parser(ParserSettings{});
        // Ten levels past the limit, the depth stays capped. The deepest part keeps the unsplit
        // inner containers as text, and their "--b" delimiters are still in its body.
        parser.Parse(Nested(kMaxPartDepth + 10, innermost));
        EXPECT_EQ(MaxDepth(parser.rootMessagePart), kMaxPartDepth);
        const CMailPart* deepest = Deepest(parser.rootMessagePart);
        EXPECT_NE(deepest->body.find("innermost text"), std::string_view::npos);
        EXPECT_NE(deepest->body.find("--b"), std::string_view::npos);
    }
}

TEST(ParseTreeLimits, PartsPastTheLimitStayInTheContainerBody) {
    std::string message = kMixed + "\r\n";
    for (std::size_t i = 0; i < kMaxParts + 5; ++i)
        message += "--xYz\r\nN: " + std::to_string(i) + "\r\n\r\n\r\n";
    message += "--xYz--\r\n";
    CProcMailBody2 parser(ParserSettings{});
    parser.Parse(message);
    // kMaxParts counts the root, so only kMaxParts - 1 children are split off, numbered 0 to
    // kMaxParts - 2.
    EXPECT_EQ(parser.PartCount(), kMaxParts);
    const CMailPart& root = *parser.rootMessagePart;
    EXPECT_EQ(root.lastChild->header, "N: " + std::to_string(kMaxParts - 2) + "\r\n");
    // The root's body starts at the first delimiter that was not split, the one for part kMaxParts
    // - 1.
    EXPECT_TRUE(root.body.starts_with("--xYz\r\nN: " + std::to_string(kMaxParts - 1) + "\r\n"));
    // Thousands of siblings: display text and destruction walk them without recursion.
    EXPECT_FALSE(parser.DisplayText().empty());
}

TEST(ParseTreeLimits, HeaderBlockEndsAtTheSizeLimit) {
    // 10 bytes of name, 88 fillers and CR LF make 100.
    const std::string line = "X-Filler: " + std::string(88, 'f') + "\r\n";  // 100 bytes
    std::string fits;
    // Whole lines are added while they fit. A padding line of g's then brings the block to exactly
    // the limit. For a limit of 8192, 81 lines make 8100 bytes and the padding is 90 g's plus CR
    // LF.
    while (fits.size() + line.size() <= kMaxHeaderBytes)
        fits += line;
    fits += std::string(kMaxHeaderBytes - fits.size() - 2, 'g') + "\r\n";
    ASSERT_EQ(fits.size(), kMaxHeaderBytes);
    {
        CProcMailBody2 parser(ParserSettings{});
        // A header block of exactly the limit, followed by its empty line, is kept whole.
        parser.Parse(fits + "\r\nbody");
        EXPECT_EQ(parser.rootMessagePart->header.size(), kMaxHeaderBytes);
        EXPECT_EQ(parser.rootMessagePart->body, "body");
    }
    {
        CProcMailBody2 parser(ParserSettings{});
        // Without an empty line inside the limit, the header ends at the limit. The later field
        // and the empty line fall into the body.
        parser.Parse(fits + "Subject: late\r\n\r\nbody");
        EXPECT_EQ(parser.rootMessagePart->header.size(), kMaxHeaderBytes);
        EXPECT_EQ(parser.rootMessagePart->body, "Subject: late\r\n\r\nbody");
    }
}

TEST(ParseTreeLimits, OverlongBoundaryIsNotSplit) {
    // A boundary at the limit still splits into root plus one part. One byte more leaves only the
    // root.
    for (std::size_t length : {kMaxBoundaryBytes, kMaxBoundaryBytes + 1}) {
        const std::string b(length, 'q');
        CProcMailBody2 parser(ParserSettings{});
        parser.Parse("Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n--" + b +
                     "\r\n\r\npart\r\n--" + b + "--\r\n");
        EXPECT_EQ(parser.PartCount(), length <= kMaxBoundaryBytes ? 2u : 1u) << length;
    }
}

}  // namespace
}  // namespace mk::mime
