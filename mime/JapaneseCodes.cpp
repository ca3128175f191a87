/*
 * Converts Japanese text between Shift_JIS, ISO-2022-JP and EUC-JP, and guesses which of them a
 * text uses. AppendJisAsSjis holds the JIS-to-Shift_JIS arithmetic: JisToSjis calls it directly,
 * and EucToSjis calls it once the EUC bytes lose their high bit. SjisToJis does the inverse
 * inline. ToSjisByDetection joins DetectJapaneseEncoding to the two readers. Each routine walks
 * its input once, keeps at most a kanji-mode flag, and copies bytes it cannot pair instead of
 * failing.
 */
#include "mime/JapaneseCodes.h"

#include <cstdint>

namespace mk::mime {

namespace {

// The escapes are compared as exact three-byte sequences. SjisToJis writes only kToKanji and
// kToAscii, while the old kanji escape and kToRoman are only accepted on reading.
constexpr std::string_view kToKanji = "\x1B$B";
constexpr std::string_view kToKanjiOld = "\x1B$@";
constexpr std::string_view kToAscii = "\x1B(B";
constexpr std::string_view kToRoman = "\x1B(J";

std::uint8_t Byte(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

bool In(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) {
    return b >= lo && b <= hi;
}

// Lead bytes as the header and kana routines know them (the user-defined rows
// 0xF0-0xFC are not taken as lead bytes there).
bool IsSjisLead(std::uint8_t b) {
    return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xEF);
}

// JIS X 0208 row and cell (0x21-0x7E each) to the Shift_JIS pair.
void AppendJisAsSjis(std::uint8_t c1, std::uint8_t c2, std::string& out) {
    // Two rows share one lead byte. For c1 0x30 the lead is (0x31>>1)+0x70 = 0x88, and because
    // 0x30 is even the cell 0x21 becomes 0x21+0x7E = 0x9F, so 0x30 0x21 comes out as 0x88 0x9F.
    const std::uint8_t s1 = static_cast<std::uint8_t>(((c1 + 1) >> 1) + (c1 < 0x5F ? 0x70 : 0xB0));
    std::uint8_t s2;
    if (c1 & 1)
        s2 = static_cast<std::uint8_t>(c2 + (c2 > 0x5F ? 0x20 : 0x1F));
    else
        s2 = static_cast<std::uint8_t>(c2 + 0x7E);
    out.push_back(static_cast<char>(s1));
    out.push_back(static_cast<char>(s2));
}

// Double-byte Shift_JIS forms of the single-byte katakana 0xA1-0xDF, in order.
constexpr std::uint16_t kWideKana[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348,
    0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A,
    0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360,
    0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374,
    0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B};

}  // namespace

std::string SjisToJis(std::string_view sjis, std::size_t capacity) {
    std::string out;
    out.reserve(sjis.size() * 2 + 8);
    bool kanji = false;
    auto toAscii = [&] {
        if (kanji)
            out.append(kToAscii);
        kanji = false;
    };
    auto toKanji = [&] {
        if (!kanji)
            out.append(kToKanji);
        kanji = true;
    };
    std::size_t i = 0;
    // Input past this point is dropped, not carried over, and the final toAscii still appends its
    // three escape bytes after the loop.
    while (i < sjis.size() && out.size() + 3 <= capacity) {
        const std::uint8_t a = Byte(sjis, i);
        if (IsSjisLead(a)) {
            toKanji();
            const bool paired = i + 1 < sjis.size() && In(Byte(sjis, i + 1), 0x40, 0xFC);
            if (!paired) {
                out.push_back(static_cast<char>(a));
                ++i;
                continue;
            }
            const std::uint8_t b = Byte(sjis, i + 1);
            // Inverse of AppendJisAsSjis: 0x88 0x9F gives j1 = 2*0x88-0xE0 = 0x30, not decremented
            // since 0x9F is not below 0x9F, and j2 = 0x9F-0x7E = 0x21.
            int j1 = a < 0xA0 ? 2 * a - 0xE0 : 2 * a - 0x160;
            if (b < 0x9F)
                --j1;
            const int j2 = b > 0x9E ? b - 0x7E : (b >= 0x80 ? b - 0x20 : b - 0x1F);
            out.push_back(static_cast<char>(j1));
            out.push_back(static_cast<char>(j2));
            i += 2;
        } else if (In(a, 0xA1, 0xDF)) {
            toAscii();
            out.push_back(' ');
            ++i;
        } else {
            toAscii();
            out.push_back(static_cast<char>(a));
            ++i;
        }
    }
    toAscii();
    return out;
}

std::string JisToSjis(std::string_view jis) {
    std::string out;
    out.reserve(jis.size());
    bool kanji = false;
    std::size_t i = 0;
    while (i < jis.size()) {
        const std::string_view next3 = jis.substr(i, 3);
        if (!kanji) {
            // Either kanji escape enters kanji mode and a Roman escape here is dropped; any other
            // byte, ESC included, is copied.
            if (next3 == kToKanji || next3 == kToKanjiOld) {
                kanji = true;
                i += 3;
            } else if (next3 == kToRoman) {
                i += 3;
            } else {
                out.push_back(jis[i]);
                ++i;
            }
            continue;
        }
        if (next3 == kToAscii || next3 == kToRoman) {
            kanji = false;
            i += 3;
            continue;
        }
        const std::uint8_t c1 = Byte(jis, i);
        // Only two bytes both in 0x21-0x7E are converted; any other byte, or a last lone byte, is
        // copied and the scan moves on by one.
        if (i + 1 < jis.size() && In(c1, 0x21, 0x7E) && In(Byte(jis, i + 1), 0x21, 0x7E)) {
            AppendJisAsSjis(c1, Byte(jis, i + 1), out);
            i += 2;
        } else {
            out.push_back(jis[i]);
            ++i;
        }
    }
    return out;
}

std::string EucToSjis(std::string_view euc) {
    std::string out;
    out.reserve(euc.size());
    std::size_t i = 0;
    while (i < euc.size()) {
        const std::uint8_t a = Byte(euc, i);
        if (i + 1 >= euc.size()) {
            out.push_back(static_cast<char>(a));
            break;
        }
        const std::uint8_t b = Byte(euc, i + 1);
        // 0x8E before a byte in 0xA1-0xDF is the EUC-JP single shift for half-width katakana,
        // which Shift_JIS keeps as that one byte.
        if (a == 0x8E && In(b, 0xA1, 0xDF)) {
            out.push_back(static_cast<char>(b));
            i += 2;
        } else if (a <= 0xA0 || b <= 0xA0 || a == 0xFF || b == 0xFF) {
            out.push_back(static_cast<char>(a));
            ++i;
        } else {
            AppendJisAsSjis(static_cast<std::uint8_t>(a - 0x80),
                            static_cast<std::uint8_t>(b - 0x80), out);
            i += 2;
        }
    }
    return out;
}

int DetectJapaneseEncoding(std::string_view text) {
    for (std::string_view escape : {kToKanji, kToKanjiOld, kToAscii, kToRoman})
        if (text.find(escape) != std::string_view::npos)
            return kJapaneseJis;
    int value = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const std::uint8_t c = Byte(text, i);
        const std::uint8_t d = Byte(text, i + 1);
        // Each pair starts afresh: 0x10 marks a first byte in 0xA1-0xDF, 0x20 a second byte there,
        // and the low four bits hold this pair's class only.
        value = (In(c, 0xA1, 0xDF) ? 0x10 : 0) + (In(d, 0xA1, 0xDF) ? 0x20 : 0);
        if ((In(c, 0x81, 0x9F) || In(c, 0xE0, 0xFC)) && In(d, 0x40, 0xFC) && d != 0x7F)
            value = (value & 0xF0) | kJapaneseSjis;
        if (c == 0x8E && In(d, 0xA1, 0xDF))
            value = (value & 0xF0) | kJapaneseEuc;
        // A pair that fits both a Shift_JIS lead and EUC ends with low bits 3, so scanning goes
        // on: 0xE0 0xA1 gives 0x21, then (0x21 & 0x0F)|2 = 3. By contrast, 0xB0 0xA1 gives 0x30,
        // then 0x32, and returns as EUC.
        if (In(c, 0xA1, 0xFE) && In(d, 0xA1, 0xFE)) {
            // Both bytes in the katakana range fits either encoding; keep the evidence bits.
            value = (value >> 4) == 3 ? (value | kJapaneseEuc) : ((value & 0x0F) | kJapaneseEuc);
        }
        const int low = value & 0x0F;
        if (low == kJapaneseSjis || low == kJapaneseEuc)
            return value;
    }
    return value;
}

std::string ToSjisByDetection(std::string_view text) {
    // Only the low four bits choose; Shift_JIS (1), the mixed class 3 and 0 all return the text
    // unchanged.
    switch (DetectJapaneseEncoding(text) & 0x0F) {
        case kJapaneseEuc:
            return EucToSjis(text);
        case kJapaneseJis:
            return JisToSjis(text);
        default:
            return std::string(text);
    }
}

std::string WidenHalfwidthKana(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size() * 2 + 2);
    std::size_t i = 0;
    while (i < sjis.size()) {
        const std::uint8_t a = Byte(sjis, i);
        // The lead test comes first so a trail byte in 0xA1-0xDF is copied with its lead rather
        // than widened; the 63 table entries cover 0xA1 to 0xDF exactly.
        if (IsSjisLead(a) && i + 1 < sjis.size()) {
            out.append(sjis.substr(i, 2));
            i += 2;
        } else if (In(a, 0xA1, 0xDF)) {
            const std::uint16_t wide = kWideKana[a - 0xA1];
            out.push_back(static_cast<char>(wide >> 8));
            out.push_back(static_cast<char>(wide & 0xFF));
            ++i;
        } else {
            out.push_back(static_cast<char>(a));
            ++i;
        }
    }
    return out;
}

}  // namespace mk::mime
