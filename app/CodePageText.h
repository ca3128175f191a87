// Byte-string limits that respect the double-byte code pages: a text cut to fit a
// buffer never ends in the first half of a two-byte character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mk {

// True for the code pages whose texts mix one- and two-byte characters (932, 936, 950).
bool IsDoubleByteCodePage(std::uint32_t code_page);
// True when b starts a two-byte character in that code page.
bool IsLeadByte(std::uint32_t code_page, std::uint8_t b);
// How many leading bytes of text fit into limit bytes without splitting a two-byte
// character. Walks from the start, since a trail byte can look like a lead byte.
std::size_t FitLength(std::span<const std::uint8_t> text, std::uint32_t code_page,
                      std::size_t limit);

}  // namespace mk
