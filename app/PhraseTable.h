// The pet's phrase table: texts by numeric key, stored scrambled byte by byte. Both the
// writer used when packs are built and the look-up used by visit reports live here; the
// layout is described at the top of PhraseTable.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk {

// Longest phrase a look-up returns (the callers' buffer is 255 bytes).
inline constexpr std::size_t kPhraseMax = 255;
// More entries than any phrase table needs; a larger count means a damaged table.
inline constexpr std::uint32_t kMaxPhrases = 65536;

// A stored byte s stands for the text byte NOT(s rotated right by 3 bits).
std::uint8_t UnscramblePhraseByte(std::uint8_t stored);
std::uint8_t ScramblePhraseByte(std::uint8_t text);

// The phrase under key, unscrambled, at most kPhraseMax bytes and never ending inside a
// two-byte character of code_page; "" when the table is empty, lacks the key or is damaged
// (a visit report then simply leaves the phrase out).
std::string LookupPhrase(std::span<const std::uint8_t> table, std::uint32_t key,
                         std::uint32_t code_page);

// Every phrase of a stored table, unscrambled and whole, for tools that take a table
// apart. Unlike the look-up this is strict: keys out of order, a count or a text beyond
// the table, or bytes after the last text are errors with their offset.
Result<std::map<std::uint32_t, std::string>> ReadPhraseTable(std::span<const std::uint8_t> table);

// The stored table for these phrases (texts in the pack's code page). Fails when a text is
// longer than a look-up could return or there are more than kMaxPhrases.
Result<std::vector<std::uint8_t>> WritePhraseTable(
    const std::map<std::uint32_t, std::string>& phrases);

}  // namespace mk
