// CpgSK: a letter package, the pieces of a pet's story or its special letters, each an
// entry of text. Reader and writer of the file; the layout is at the top of
// LetterPackage.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk {

// The package header proper ends where the entry count begins; bytes 872 to 879 of the
// common 880-byte header hold the count and the first entry offset here.
inline constexpr std::size_t kLetterHeaderBytes = 872;
// Far beyond any story (a few dozen pieces of a few hundred bytes each); a larger file
// or count is a damaged or hostile package.
inline constexpr std::size_t kMaxLetterPackageBytes = 4u << 20;
inline constexpr std::uint32_t kMaxLetterEntries = 4096;

class CpgSK {
  public:
    CpgSK() = default;

    // Reads an expanded package. Every offset must lie between the end of the offset
    // table and the end of the file, in ascending order; anything else is an error with
    // the offset of the field that broke it.
    static Result<CpgSK> Parse(std::span<const std::uint8_t> bytes);
    // Reads a package as stored: a packed image is expanded first, plain bytes are read
    // as they are.
    static Result<CpgSK> ParseStored(std::span<const std::uint8_t> bytes);

    std::size_t EntryCount() const { return m_entries.size(); }
    // Entry number 1 to EntryCount(), all its bytes up to the next entry.
    const std::vector<std::uint8_t>& RawEntry(std::size_t number) const;
    // The entry's text: its bytes up to the first 0 byte. On a Japanese interface
    // (1041) the stored ISO-2022-JP comes back as Shift_JIS. An entry number outside
    // 1 to EntryCount() gives "".
    std::string EntryText(std::size_t number, int interfaceLang) const;

    const std::array<std::uint8_t, kLetterHeaderBytes>& Header() const { return m_header; }
    void SetHeader(const std::array<std::uint8_t, kLetterHeaderBytes>& header) {
        m_header = header;
    }
    void AddEntry(std::vector<std::uint8_t> raw) { m_entries.push_back(std::move(raw)); }

    // The plain package: header, count, offsets, then the entries back to back in order.
    // Fails when the entries exceed the limits the reader enforces.
    Result<std::vector<std::uint8_t>> Write() const;

  private:
    std::array<std::uint8_t, kLetterHeaderBytes> m_header{};
    std::vector<std::vector<std::uint8_t>> m_entries;
};

}  // namespace mk
