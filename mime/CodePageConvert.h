// Conversion between UTF-8 and the Windows code pages of the supported languages (932,
// 936, 949, 950, 1252), through the C library's iconv.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mk::mime {

// The ANSI code page of a language id: 932 Japanese, 950 Traditional Chinese, 936
// Simplified Chinese, 949 Korean, 1252 for every other language.
int CodePageOfLanguage(int languageId);

// True when b starts a two-byte character in that code page (932, 936, 949, 950).
bool IsLeadByteIn(int codePage, std::uint8_t b);

// UTF-8 bytes in the given code page. A character the code page lacks, and every byte
// that starts no valid UTF-8 sequence, becomes "?"; never fails. An unknown code page is
// taken as 1252.
std::string Utf8ToCodePage(std::string_view utf8, int codePage);

// Bytes of the given code page as UTF-8; bytes that form no character become U+FFFD.
// Used by tools and tests to show local text.
std::string CodePageToUtf8(std::string_view text, int codePage);

}  // namespace mk::mime
