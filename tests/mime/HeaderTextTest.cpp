/*
 * Tests EncodeHeaderText, which turns local text into header text for a Subject or From field
 * according to a system language number, and DecodeHeaderText, which decodes encoded words. With
 * 1041, Japanese runs become ISO-2022-JP B words and Subject lines fold. With 1028, long subjects
 * in double-byte code page 950 text get spaces between characters. With 1033, bytes pass through.
 * The last test encodes, unfolds and decodes to check that Japanese subjects come back apart from
 * spaces.
 */
#include "mime/HeaderText.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::mime {
namespace {

const std::string kTestSjis = "\x83\x65\x83\x58\x83\x67";  // "テスト"
const std::string kTestWord = "=?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=";
const std::string kBig5Char = "\xA4\xA4";  // one double-byte character in code page 950

// Concatenates n copies of s; n of zero or less gives an empty string.
std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out.append(s);
    return out;
}

// One encoding case: input bytes, the target field form, the system language number and the
// expected header text.
struct EncodeRow {
    const char* name;
    std::string in;
    HeaderForm form;
    int systemLanguage;
    std::string out;
};

TEST(EncodeHeaderText, SubjectAndFromForms) {
    // Subject folding with 1041 puts at most 31 bytes on a line and folds with CRLF plus a space.
    // An encoded word is never split and ends its line. A fold that would fall at the very end is
    // removed. So 45 'a's give 31, a fold and 14, and a word followed by 40 'a's gives the word,
    // 31 and 9.
    const std::string a45(45, 'a');
    // Unwidened single-byte katakana becomes a space, as in SjisToJis. ESC bytes already in the
    // input are copied through rather than starting an encoded word.
    const EncodeRow rows[] = {
        {"Japanese subject becomes one word", kTestSjis, HeaderForm::Subject, 1041, kTestWord},
        {"ASCII subject stays", "Hello", HeaderForm::Subject, 1041, "Hello"},
        {"45 ASCII bytes fold after 31", a45, HeaderForm::Subject, 1041,
         std::string(31, 'a') + "\r\n " + std::string(14, 'a')},
        {"31 ASCII bytes: the fold at the end is taken off", std::string(31, 'a'),
         HeaderForm::Subject, 1041, std::string(31, 'a')},
        {"no folds on other systems", a45, HeaderForm::Subject, 1033, a45},
        {"long subject folds after every word", kTestSjis + std::string(40, 'a'),
         HeaderForm::Subject, 1041,
         kTestWord + "\r\n " + std::string(31, 'a') + "\r\n " + std::string(9, 'a')},
        {"text between runs stays outside the words", kTestSjis + " x " + kTestSjis,
         HeaderForm::Subject, 1041, kTestWord + " x " + kTestWord},
        {"From keeps address and parentheses plain", "taro@example.jp (" + kTestSjis + ")",
         HeaderForm::From, 1041, "taro@example.jp (" + kTestWord + ")"},
        {"From with an empty name", "taro@example.jp ()", HeaderForm::From, 1041,
         "taro@example.jp ()"},
        {"From is never spaced or folded", "someone@example.com (" + a45 + ")", HeaderForm::From,
         1041, "someone@example.com (" + a45 + ")"},
        {"raw local bytes on other systems", kTestSjis, HeaderForm::Subject, 1033, kTestSjis},
        {"single-byte katakana given unwidened becomes a space", "\xB1", HeaderForm::Subject, 1041,
         " "},
        {"escape bytes of the user's own text are kept", "a\x1B$Bb", HeaderForm::Subject, 1041,
         "a\x1B$Bb"},
    };
    for (const EncodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EncodeHeaderText(row.in, row.form, row.systemLanguage), row.out);
    }
}

TEST(EncodeHeaderText, LongSubjectIsSpacedBetweenCharacters) {
    // With 1028, only Subject input longer than 40 bytes is spaced. Every 30th byte of the spaced
    // text is checked so that no double-byte character is split: the space goes before it if it is
    // a lead byte and after it if it is a trail byte. For 35 two-byte characters, byte 30 is a
    // trail byte, so a space follows character 15. That shift makes byte 60 a lead byte, so the
    // second space comes after 14 more characters.
    const EncodeRow rows[] = {
        {"byte 30 is a lead byte: space before it",
         std::string(29, 'a') + kBig5Char + std::string(20, 'b'), HeaderForm::Subject, 1028,
         std::string(29, 'a') + " " + kBig5Char + std::string(20, 'b')},
        {"byte 30 is a trail byte: space after it",
         std::string(28, 'a') + kBig5Char + std::string(21, 'b'), HeaderForm::Subject, 1028,
         std::string(28, 'a') + kBig5Char + " " + std::string(21, 'b')},
        {"positions count in the spaced text", Repeat(kBig5Char, 35), HeaderForm::Subject, 1028,
         Repeat(kBig5Char, 15) + " " + Repeat(kBig5Char, 14) + " " + Repeat(kBig5Char, 6)},
        {"single-byte code page gets no spaces",
         std::string(29, 'a') + kBig5Char + std::string(20, 'b'), HeaderForm::Subject, 1033,
         std::string(29, 'a') + kBig5Char + std::string(20, 'b')},
        {"40 bytes are not long", std::string(28, 'a') + kBig5Char + std::string(10, 'b'),
         HeaderForm::Subject, 1028, std::string(28, 'a') + kBig5Char + std::string(10, 'b')},
        {"From is never spaced", std::string(29, 'a') + kBig5Char + std::string(20, 'b'),
         HeaderForm::From, 1028, std::string(29, 'a') + kBig5Char + std::string(20, 'b')},
    };
    for (const EncodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EncodeHeaderText(row.in, row.form, row.systemLanguage), row.out);
    }
}

TEST(EncodeHeaderText, LongFromNameKeepsOneUnbrokenWord) {
    const std::string name = Repeat("\x88\x9F", 30);  // 66 bytes once in ISO-2022-JP
    const std::string from = EncodeHeaderText("a@b (" + name + ")", HeaderForm::From, 1041);
    // A From name longer than the fold width still stays one encoded word with no CRLF, and
    // decoding gives back the original bytes.
    EXPECT_EQ(from.find('\r'), std::string::npos);
    ASSERT_TRUE(from.starts_with("a@b (=?ISO-2022-JP?B?"));
    ASSERT_TRUE(from.ends_with("?=)"));
    EXPECT_EQ(DecodeHeaderText(from), "a@b (" + name + ")");
}

// Only one charset family is decoded per value, and words of any other family stay encoded.
TEST(DecodeHeaderText, OneFamilyPerValue) {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    // Going by the rows, a B family wins over an earlier Q family, and of BIG5 and GB2312 the
    // first word's family wins. Q words are recognised only with an all-upper or all-lower charset
    // name, and '_' is not turned into a space. A word without "?=" runs to the end of the value.
    // Decoded bytes are not scanned again. UTF-8 words stay encoded, and an empty encoded text
    // yields nothing.
    const Row rows[] = {
        {"lower-case ISO-2022-JP word", "=?iso-2022-jp?b?GyRCJUYlOSVIGyhC?=", kTestSjis},
        {"text between words is kept",
         "=?ISO-2022-JP?B?GyRCJUYbKEI=?= =?ISO-2022-JP?B?GyRCJTkbKEI=?=", "\x83\x65 \x83\x58"},
        {"EUC-JP word is converted", "Re: =?EUC-JP?B?pcaluaXI?=", "Re: " + kTestSjis},
        {"Shift_JIS word is left as decoded", "=?Shift_JIS?B?g2WDWINn?=", kTestSjis},
        {"only the Big5 family is decoded",
         "=?BIG5?B?QUJD?= =?GB2312?B?REVG?=", "ABC =?GB2312?B?REVG?="},
        {"GB2312 alone is decoded", "=?gb2312?B?REVG?=", "DEF"},
        {"pads shorten the byte count", "=?BIG5?B?QUI=?=", "AB"},
        {"word without ?= runs to the end", "x =?SHIFT_JIS?B?g2WDWINn", "x " + kTestSjis},
        {"decoded bytes are not decoded again",
         "=?BIG5?B?PT9CSUc1P0I/UVVKRD89?=", "=?BIG5?B?QUJD?="},
        {"Q word in upper case", "=?ISO-8859-1?Q?Caf=E9?=", "Caf\xE9"},
        {"Q word in lower case", "=?iso-8859-1?Q?Caf=E9?=", "Caf\xE9"},
        {"Q word in mixed case stays encoded",
         "=?Iso-8859-1?Q?Caf=E9?=", "=?Iso-8859-1?Q?Caf=E9?="},
        {"underscore stays in Q words", "=?ISO-8859-1?Q?a_b?=", "a_b"},
        {"Q family loses to a B family",
         "=?ISO-8859-1?Q?x?= =?BIG5?B?QUJD?=", "=?ISO-8859-1?Q?x?= ABC"},
        {"value without words is unchanged", "Hello there", "Hello there"},
        {"other charsets stay encoded", "=?UTF-8?B?QUJD?=", "=?UTF-8?B?QUJD?="},
        {"empty code",
         "=?BIG5?B?"
         "?=x",
         "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeHeaderText(row.in), row.out);
    }
}

// The third and fourth subjects are long enough to fold, so they test the round trip across line
// breaks.
TEST(HeaderText, JapaneseSubjectsComeBackAsWritten) {
    const std::string subjects[] = {
        kTestSjis,
        kTestSjis + " and " + kTestSjis,
        std::string(29, 'a') + kTestSjis + std::string(25, 'b'),
        Repeat("\x88\x9F", 40),
    };
    for (const std::string& subject : subjects) {
        SCOPED_TRACE(subject);
        std::string encoded = EncodeHeaderText(subject, HeaderForm::Subject, 1041);
        // What a reader sees after unfolding: the fold and its space vanish.
        std::string unfolded;
        // Drops each CRLF-space fold: i += 2 plus the loop's ++i skips all three bytes.
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            if (encoded.compare(i, 3, "\r\n ") == 0) {
                i += 2;
                continue;
            }
            unfolded.push_back(encoded[i]);
        }
        // Spaces are removed from both the decoded and the original text before comparing, because
        // encoding may place spaces differently around words.
        std::string expected;
        for (char c : DecodeHeaderText(unfolded))
            if (c != ' ')
                expected.push_back(c);
        std::string original;
        for (char c : subject)
            if (c != ' ')
                original.push_back(c);
        EXPECT_EQ(expected, original);
    }
}

}  // namespace
}  // namespace mk::mime
