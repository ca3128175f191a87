/*
 * Tests conversions among three Japanese encodings of one test word. SjisToJis takes an output
 * capacity, JisToSjis is driven by escape sequences, and EucToSjis converts EUC-JP.
 * DetectJapaneseEncoding with ToSjisByDetection chooses the conversion automatically, and
 * WidenHalfwidthKana turns single-byte katakana into double-byte Shift_JIS. The last test chains
 * widening, SjisToJis and JisToSjis to show that every single-byte katakana survives ISO-2022-JP.
 */
#include "mime/JapaneseCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::mime {
namespace {

// "テスト" in the three encodings.
const std::string kTestSjis = "\x83\x65\x83\x58\x83\x67";
const std::string kTestJis = "\x1B$B%F%9%H\x1B(B";
const std::string kTestEuc = "\xA5\xC6\xA5\xB9\xA5\xC8";

// Shared table row: a case name, the input bytes and the expected output.
struct Row {
    const char* name;
    std::string in;
    std::string out;
};

TEST(SjisToJis, KanjiRunsBetweenEscapesAndBackToAscii) {
    // A kanji run opens with ESC $ B and closes with ESC ( B before the next ASCII byte or at the
    // end. Single-byte katakana becomes a space. A lead byte with no valid trail byte is copied
    // unchanged inside the run.
    const Row rows[] = {
        {"plain ASCII stays", "abc", "abc"},
        {"one kanji run", kTestSjis, kTestJis},
        {"ASCII around a run",
         "a\x83\x65"
         "b",
         "a\x1B$B%F\x1B(Bb"},
        {"trail byte 0x9F and above", "\x88\x9F", "\x1B$B0!\x1B(B"},
        {"lead byte from 0xE0", "\xE0\x40", "\x1B$B_!\x1B(B"},
        {"single-byte katakana becomes a space", "\x83\x65\xB1", "\x1B$B%F\x1B(B "},
        {"lead byte without a trail byte is copied in kanji mode", "\x83 ", "\x1B$B\x83\x1B(B "},
        {"lead byte at the end", "a\x83", "a\x1B$B\x83\x1B(B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SjisToJis(row.in, 4093), row.out);
    }
}

TEST(SjisToJis, StopsTakingInputNearTheCapacity) {
    // The capacity limits how much input is taken, not the total length: capacity 5 takes three
    // ASCII bytes, and capacity 8 yields 10 bytes once the escapes are counted.
    EXPECT_EQ(SjisToJis("abcdef", 5), "abc");
    // The closing escape is still written so the text ends in ASCII mode.
    EXPECT_EQ(SjisToJis(kTestSjis, 8), "\x1B$B%F%9\x1B(B");
}

TEST(JisToSjis, EscapesSwitchModesAndPairsBecomeShiftJis) {
    // ESC $ B and ESC $ @ start kanji mode, and ESC ( B or ESC ( J ends it. In ASCII mode ESC ( B
    // is copied but ESC ( J is dropped. An unterminated run still converts, and an odd byte left
    // in a run is copied alone.
    const Row rows[] = {
        {"one kanji run", kTestJis, kTestSjis},
        {"old kanji escape and roman end", "\x1B$@%F\x1B(J", "\x83\x65"},
        {"ASCII escape met in ASCII mode is copied", "\x1B(Babc", "\x1B(Babc"},
        {"roman escape in ASCII mode is dropped", "a\x1B(Jb", "ab"},
        {"unterminated run still converts", "\x1B$B%F", "\x83\x65"},
        {"byte without a partner is copied alone", "\x1B$B%\x1B(B", "%"},
        {"row 0x30 goes to lead 0x88", "\x1B$B0!\x1B(B", "\x88\x9F"},
        {"rows from 0x5F use the upper lead range", "\x1B$B_!\x1B(B", "\xE0\x40"},
        {"text around the run is kept", "x\x1B$B%F\x1B(By", "x\x83\x65y"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JisToSjis(row.in), row.out);
    }
}

TEST(EucToSjis, PairsAndHalfwidthKana) {
    // A pair converts only when both bytes are above 0xA0 and not 0xFF. 0x8E followed by a byte
    // yields that byte as single-byte katakana. Any other byte, including a lone high byte at the
    // end, is copied.
    const Row rows[] = {
        {"kanji pairs", kTestEuc, kTestSjis},
        {"0x8E introduces single-byte katakana", "\x8E\xB1", "\xB1"},
        {"ASCII stays", "abc", "abc"},
        {"lone high byte at the end", "a\xA5", "a\xA5"},
        {"follower at 0xA0 or below breaks the pair",
         "\xA5"
         "A",
         "\xA5"
         "A"},
        {"0xFF is copied alone", "\xFF\xA5\xC6", "\xFF\x83\x65"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EucToSjis(row.in), row.out);
    }
}

TEST(DetectJapaneseEncoding, ClassOfTheFirstTellingPair) {
    struct DetectRow {
        const char* name;
        std::string in;
        int lowBits;
    };
    // Only the low four bits are compared. The first pair that fits just one encoding decides, and
    // any ESC sequence means JIS. A pair fitting both Shift_JIS and EUC-JP gives 3, meaning
    // undecided. Empty, one-byte and ASCII input give 0.
    const DetectRow rows[] = {
        {"empty text", "", 0},
        {"one byte", "\x83", 0},
        {"ASCII", "Hello", 0},
        {"ISO-2022-JP escape", "abc" + kTestJis, kJapaneseJis},
        {"lone ASCII escape still counts as JIS", "\x1B(B", kJapaneseJis},
        {"Shift_JIS kanji", kTestSjis, kJapaneseSjis},
        {"EUC-JP kanji", kTestEuc, kJapaneseEuc},
        {"EUC-JP katakana", "\x8E\xB1", kJapaneseEuc},
        {"Shift_JIS evidence wins when it comes first", kTestSjis + kTestEuc, kJapaneseSjis},
        {"pair fitting both encodings stays undecided", "\xE0\xA1", 3},
    };
    for (const DetectRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DetectJapaneseEncoding(row.in) & 0x0F, row.lowBits);
    }
    // ToSjisByDetection converts EUC-JP and JIS after detecting them and returns Shift_JIS input
    // unchanged.
    EXPECT_EQ(ToSjisByDetection(kTestEuc), kTestSjis);
    EXPECT_EQ(ToSjisByDetection(kTestJis), kTestSjis);
    EXPECT_EQ(ToSjisByDetection(kTestSjis), kTestSjis);
}

TEST(WidenHalfwidthKana, SingleByteKatakanaBecomesDoubleByte) {
    // Each byte from 0xA1 to 0xDF becomes a double-byte character. Voiced and semi-voiced marks
    // are not merged into the preceding kana. A trail byte inside a double-byte character is not
    // widened, even in the kana range, and a lone lead byte at the end is copied.
    const Row rows[] = {
        {"katakana A", "\xB1", "\x83\x41"},
        {"ideographic full stop", "\xA1", "\x81\x42"},
        {"katakana N", "\xDD", "\x83\x93"},
        {"voiced mark stays a separate character", "\xB6\xDE", "\x83\x4A\x81\x4A"},
        {"semi-voiced mark", "\xDF", "\x81\x4B"},
        {"double-byte character with a kana-range trail is kept", "\x83\xB1", "\x83\xB1"},
        {"ASCII and kanji pass", "a" + kTestSjis, "a" + kTestSjis},
        {"lead byte at the end is copied", "a\x83", "a\x83"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WidenHalfwidthKana(row.in), row.out);
    }
}

// Every single-byte katakana widens to a character ISO-2022-JP can carry.
TEST(WidenHalfwidthKana, WidenedKanaSurvivesTheTripThroughJis) {
    // Collects all 63 single-byte katakana, 0xA1 through 0xDF.
    std::string kana;
    for (int b = 0xA1; b <= 0xDF; ++b)
        kana.push_back(static_cast<char>(b));
    const std::string wide = WidenHalfwidthKana(kana);
    // Doubling the size shows that every byte widened to exactly two bytes. Finding no space in
    // the JIS text shows that none was treated as unconvertible katakana.
    ASSERT_EQ(wide.size(), 2 * kana.size());
    const std::string jis = SjisToJis(wide, 4093);
    EXPECT_EQ(jis.find(' '), std::string::npos);
    EXPECT_EQ(JisToSjis(jis), wide);
}

}  // namespace
}  // namespace mk::mime
