// Facts about the code pages texts are stored in (932 Japanese, 936 Simplified Chinese,
// 949 Korean, 950 Traditional Chinese, 1252 Western): which bytes start two-byte
// characters, how to cut a text without splitting one, and iconv's name for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mk {

inline constexpr std::uint32_t kCodePageUtf8 = 65001;

// True for the code pages whose texts mix one- and two-byte characters.
bool IsDoubleByteCodePage(std::uint32_t code_page);
// True when b starts a two-byte character in that code page.
bool IsLeadByte(std::uint32_t code_page, std::uint8_t b);
// How many leading bytes of text fit into limit bytes without splitting a two-byte
// character. Walks from the start, since a trail byte can look like a lead byte.
std::size_t FitLength(std::span<const std::uint8_t> text, std::uint32_t code_page,
                      std::size_t limit);
// iconv's name for a code page; kCodePageUtf8 is "UTF-8", anything unknown is 1252.
const char* IconvCodePageName(std::uint32_t code_page);

}  // namespace mk
