/*
 * Checks LineAssembler's framing. Feed accepts bytes in any chunking and calls a sink once per
 * line with a flag saying whether the line ended in CRLF. An unterminated tail stays buffered and
 * can be read through Pending. The tests require identical output whether input arrives whole or
 * in 1-, 2- or 3-byte chunks. They also check that overlong lines come out in bounded pieces
 * without splitting CR from LF, and that the cost per byte stays flat over megabytes of one-byte
 * feeds.
 */
#include "transport/LineAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk::transport {
namespace {

// One sink call; the defaulted equality lets whole vectors of calls be compared in one assertion.
struct Piece {
    std::string text;
    bool complete;
    bool operator==(const Piece&) const = default;
};

// Cuts bytes into slices of chunk bytes, the last one possibly shorter. chunk must be non-zero, or
// the loop never advances.
std::vector<Piece> FeedInChunks(std::string_view bytes, std::size_t chunk, LineAssembler& framing) {
    std::vector<Piece> got;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        framing.Feed(bytes.substr(at, chunk), [&](std::string_view line, bool complete) {
            got.push_back({std::string(line), complete});
        });
    return got;
}

TEST(LineAssembler, SameLinesWhateverTheChunking) {
    struct Row {
        const char* name;
        std::string input;
        std::vector<Piece> lines;
        std::string pending;
    } rows[] = {
        {"one line", "+OK ready\r\n", {{"+OK ready\r\n", true}}, ""},
        {"two lines", "a\r\nb\r\n", {{"a\r\n", true}, {"b\r\n", true}}, ""},
        {"partial tail kept", "a\r\nbc", {{"a\r\n", true}}, "bc"},
        {"bare LF is not an end", "a\nb\r\n", {{"a\nb\r\n", true}}, ""},
        {"bare CR is not an end", "a\rb\r\n", {{"a\rb\r\n", true}}, ""},
        {"empty lines", "\r\n\r\n", {{"\r\n", true}, {"\r\n", true}}, ""},
        {"NUL bytes pass", std::string("a\0b\r\n", 5), {{std::string("a\0b\r\n", 5), true}}, ""},
        {"CR then LF across lines", "\r\r\n", {{"\r\r\n", true}}, ""},
    };
    // Only CR immediately followed by LF ends a line. A bare LF or CR stays inside the line, and
    // in "\r\r\n" the first CR belongs to the text.
    for (const auto& row : rows) {
        for (std::size_t chunk :
             {row.input.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(row.name) + " chunk " + std::to_string(chunk));
            LineAssembler framing;
            EXPECT_EQ(FeedInChunks(row.input, chunk, framing), row.lines);
            EXPECT_EQ(framing.Pending(), row.pending);
        }
    }
}

TEST(LineAssembler, GreetingInThreeChunksIsOneLineAfterTheThird) {
    LineAssembler framing;
    std::vector<Piece> got;
    auto sink = [&](std::string_view line, bool complete) {
        got.push_back({std::string(line), complete});
    };
    framing.Feed("+O", sink);
    framing.Feed("K rea", sink);
    // Two fragments without CRLF must produce no sink call; the line appears only once its end
    // arrives.
    EXPECT_TRUE(got.empty());
    framing.Feed("dy\r\n", sink);
    EXPECT_EQ(got, (std::vector<Piece>{{"+OK ready\r\n", true}}));
}

TEST(LineAssembler, OverlongLineComesInBoundedPiecesWithoutSplittingCrLf) {
    const std::size_t max = LineAssembler::kMaxLineBytes;
    // The CR falls exactly at the end of the first piece: it must go with its LF.
    std::string input(max - 1, 'x');
    // With max-1 'x' bytes, a max-byte piece would end on the CR. The piece is therefore cut one
    // short and "\r\n" comes out alone as a complete line.
    input += "\r\n";
    // Then max+10 'y' bytes with no CRLF: one incomplete piece of exactly max bytes goes out, and
    // 10 bytes stay pending.
    std::string second(max + 10, 'y');
    input += second;
    LineAssembler framing;
    // 64 KiB slices, larger than the whole input here, so the bounding comes from LineAssembler
    // and not from the chunking.
    auto got = FeedInChunks(input, 64 * 1024, framing);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text.size(), max - 1);
    EXPECT_FALSE(got[0].complete);
    EXPECT_EQ(got[1].text, "\r\n");
    EXPECT_TRUE(got[1].complete);
    EXPECT_EQ(got[2].text.size(), max);
    EXPECT_FALSE(got[2].complete);
    EXPECT_EQ(framing.Pending().size(), 10u);
}

TEST(LineAssembler, ByteByByteMessageKeepsEveryByte) {
    // A few megabytes in one-byte chunks: finishes quickly only when the work per byte
    // does not grow with what is buffered (a quadratic framing would take minutes).
    std::string input;
    // Numbered lines are appended until the text reaches 4 MiB, which gives well over 10000 CRLF
    // lines.
    for (int i = 0; input.size() < 4 * 1024 * 1024; ++i)
        input += "line " + std::to_string(i) + " of a long message body\r\n";
    LineAssembler framing;
    std::string joined;
    std::size_t count = 0;
    for (char c : input)
        framing.Feed(std::string_view(&c, 1), [&](std::string_view line, bool) {
            joined.append(line);
            ++count;
        });
    // Concatenating every piece must rebuild the input exactly: no byte lost, duplicated or
    // reordered.
    EXPECT_EQ(joined, input);
    EXPECT_GT(count, 10000u);
}

}  // namespace
}  // namespace mk::transport
