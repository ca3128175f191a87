// A language pack: the interface texts by number, the title picture and the phrase
// table of one interface language, read from a ".mklang" file. The file layout is
// described at the top of LanguagePack.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk {

// Longest text a look-up returns: what fits a 256-byte buffer with its terminator.
inline constexpr std::size_t kLanguageStringMax = 255;

class LanguagePack {
  public:
    // Reads a whole pack; any inconsistency is an error with the offset where it shows.
    static Result<LanguagePack> Parse(std::span<const std::uint8_t> bytes);
    // Reads the file (at most kMaxPackBytes) and parses it.
    static Result<LanguagePack> LoadFile(const std::string& path);

    // The text in the pack's code page, cut to at most 255 bytes without splitting a
    // two-byte character, and ending at its first 0 byte; "" when the pack lacks the id.
    std::string String(std::uint32_t id) const;
    // 1252 for English and German, 932 Japanese, 936 Simplified and 950 Traditional Chinese.
    std::uint32_t CodePage() const { return m_codePage; }
    // Bitmap 500 as stored (a whole BMP file); empty when the pack has none.
    std::span<const std::uint8_t> TitlePicture() const;
    // The phrase table as stored, texts still scrambled (see PhraseTable.h).
    std::span<const std::uint8_t> PhraseTable() const;

  private:
    struct Entry {
        std::uint32_t id;
        std::size_t offset;  // into m_bytes
        std::size_t length;  // already cut to the look-up limit
    };

    LanguagePack() = default;

    std::vector<std::uint8_t> m_bytes;
    std::vector<Entry> m_entries;  // ascending ids
    std::uint32_t m_codePage = 0;
    std::size_t m_pictureOffset = 0, m_pictureLength = 0;
    std::size_t m_phraseOffset = 0, m_phraseLength = 0;
};

// Limits the reader enforces before it trusts a count or a length. A real pack holds a few
// thousand short texts and a small picture; anything far beyond is a damaged file.
inline constexpr std::size_t kMaxPackBytes = 16u << 20;
inline constexpr std::uint32_t kMaxPackStrings = 65536;       // string ids are 16-bit resources
inline constexpr std::uint32_t kMaxStoredStringBytes = 4096;  // longer texts are cut anyway

// What a pack holds, for writing one. Texts are bytes in the code page, written as given.
struct LanguagePackSource {
    std::uint32_t codePage = 1252;
    std::map<std::uint32_t, std::string> strings;
    std::vector<std::uint8_t> titlePicture;  // empty: no picture section
    std::vector<std::uint8_t> phraseTable;   // empty: no phrase section
};

// The pack's bytes; fails when a limit above or the code page would make it unreadable.
Result<std::vector<std::uint8_t>> WriteLanguagePack(const LanguagePackSource& source);

// True for the code pages a pack may declare.
bool IsPackCodePage(std::uint32_t code_page);

}  // namespace mk
