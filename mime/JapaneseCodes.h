// The Japanese byte conversions: Shift_JIS to and from ISO-2022-JP, EUC-JP to Shift_JIS,
// the guess of which of them a text uses, and widening of single-byte katakana.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mk::mime {

// Shift_JIS to ISO-2022-JP, starting and ending in ASCII mode. Single-byte katakana has no
// place in ISO-2022-JP and becomes a space (widen it first). A lead byte without a valid
// trail byte is copied alone inside kanji mode. Stops taking input once fewer than three
// bytes of capacity remain, so a header value cannot grow without bound.
std::string SjisToJis(std::string_view sjis, std::size_t capacity);

// ISO-2022-JP to Shift_JIS. Escapes that switch modes are dropped; an ESC "(" "B" met in
// ASCII mode is copied, as are bytes that form no JIS pair in kanji mode. Never fails.
std::string JisToSjis(std::string_view jis);

// EUC-JP to Shift_JIS; bytes that form no EUC pair are copied alone. Never fails.
std::string EucToSjis(std::string_view euc);

// The class codes of DetectJapaneseEncoding; callers look at the low four bits only.
inline constexpr int kJapaneseSjis = 1;
inline constexpr int kJapaneseEuc = 2;
inline constexpr int kJapaneseJis = 4;

// 4 when any JIS escape occurs; otherwise the class of the first byte pair that shows
// Shift_JIS (1) or EUC-JP (2) evidence, or the value of the last pair examined.
int DetectJapaneseEncoding(std::string_view text);

// Converts text by the class DetectJapaneseEncoding finds: EUC-JP and ISO-2022-JP become
// Shift_JIS, anything else is returned unchanged.
std::string ToSjisByDetection(std::string_view text);

// Shift_JIS with every single-byte katakana (0xA1-0xDF) replaced by its double-byte form;
// voiced and semi-voiced marks stay separate characters.
std::string WidenHalfwidthKana(std::string_view sjis);

}  // namespace mk::mime
