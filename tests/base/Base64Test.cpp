/*
 * Checks the base64 helpers: Base64Encode against fixed vectors, Base64EncodeLines for line
 * lengths and for agreement with chunk-by-chunk encoding, and Base64DigitValue as the inverse of
 * the alphabet. Each table row runs under SCOPED_TRACE, so a failure names its row.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk {
namespace {

// Each char becomes its unsigned byte value, so escapes such as "\xfb" give byte 0xFB rather than
// a negative number.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesTheStandardVectors) {
    // RFC 4648 section 10, plus bytes that reach the last two digits of the alphabet.
    const struct {
        const char* in;
        const char* out;
    } rows[] = {{"", ""},
                {"f", "Zg=="},
                {"fo", "Zm8="},
                {"foo", "Zm9v"},
                {"foob", "Zm9vYg=="},
                {"fooba", "Zm9vYmE="},
                {"foobar", "Zm9vYmFy"},
                {"\xfb\xff\xbf", "+/+/"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(Base64Encode(Bytes(row.in)), row.out);
    }
}

// Every 3 input bytes make 4 digits, so a full 57-byte line gives 76 digits. 58 bytes give 76 and
// then 4, the last byte padded to a 4-digit group; 120 bytes give 57, 57 and 6 bytes, which is 76,
// 76 and 8 digits; 10 bytes give 16.
TEST(Base64, LinesHold57BytesAndEndAsAsked) {
    const struct {
        const char* name;
        std::size_t size;
        std::vector<std::size_t> lineLengths;
    } rows[] = {{"empty", 0, {}},
                {"one short line", 10, {16}},
                {"exactly one line", 57, {76}},
                {"one byte over", 58, {76, 4}},
                {"two lines and a bit", 120, {76, 76, 8}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> data(row.size);
        // Multiplying by 7 and truncating to a byte varies the data, so a line cut in the wrong
        // place changes the digits and the comparison fails.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 7);
        const std::string text = Base64EncodeLines(data, "\r");
        std::vector<std::size_t> lengths;
        std::string joined;
        // Splits the output at the separator. The loop requires every line, including the last, to
        // end with it; empty output gives no lines.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\r', start);
            ASSERT_NE(end, std::string::npos) << "last line not ended";
            lengths.push_back(end - start);
            joined += text.substr(start, end - start);
            start = end + 1;
        }
        EXPECT_EQ(lengths, row.lineLengths);
        // The lines are the one-line text cut at 57-byte boundaries, padding only last.
        std::string whole;
        // 57 is a multiple of 3, so encoding each 57-byte chunk on its own puts padding only after
        // the final chunk.
        for (std::size_t i = 0; i < data.size(); i += 57)
            whole += Base64Encode(
                std::span(data).subspan(i, std::min<std::size_t>(57, data.size() - i)));
        EXPECT_EQ(joined, whole);
    }
    // The separator can be any string and still follows the single line.
    EXPECT_EQ(Base64EncodeLines(Bytes("foo"), "\r\n"), "Zm9v\r\n");
}

TEST(Base64, DigitValuesInvertTheAlphabet) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        EXPECT_EQ(Base64DigitValue(alphabet[i]), static_cast<int>(i)) << alphabet[i];
    // Walks every char value from -128 to 127. Exactly 192 must map to a negative value, so all 64
    // digits are the only accepted characters.
    int outside = 0;
    for (int c = -128; c < 128; ++c)
        outside += Base64DigitValue(static_cast<char>(c)) < 0;
    EXPECT_EQ(outside, 256 - 64);
    // The padding character is not a digit.
    EXPECT_EQ(Base64DigitValue('='), -1);
}

}  // namespace
}  // namespace mk
