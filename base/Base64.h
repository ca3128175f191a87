// Base64 text of the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding):
// the encoder in the line form mail uses, and the digit look-up decoders build on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mk {

// Input bytes per encoded line: 57 bytes make exactly 76 characters, the longest line
// mail allows for encoded text.
inline constexpr std::size_t kBase64LineBytes = 57;

// The whole text on one line, padded with "=" to a multiple of 4 characters.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// One line per 57 input bytes (the last may be shorter), each followed by line_end.
// Empty input gives empty text.
std::string Base64EncodeLines(std::span<const std::uint8_t> bytes, std::string_view line_end);
// The 6-bit value of an alphabet character; -1 for anything else, "=" included.
int Base64DigitValue(char c);

}  // namespace mk
