// Letter package, integers little-endian:
//
//   offset      size    field
//   0           872     package header (numbers, name, texts, kind), carried as bytes
//   872         4       entry count n
//   876         4 * n   entry offsets from the start of the file, entry 1 first
//   ...                 entry texts
//
// Entry i runs from its offset to the offset of entry i + 1, the last one to the end of
// the file; its text ends at its first 0 byte. The file may be stored as a packed image.
#include "behaviour/LetterPackage.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "mime/JapaneseCodes.h"
#include "store/PackedImage.h"

namespace mk {
namespace {

constexpr std::size_t kTableStart = kLetterHeaderBytes + 4;
constexpr int kJapanese = 1041;

}  // namespace

Result<CpgSK> CpgSK::Parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxLetterPackageBytes)
        return Error::At("letter package: file too large", kMaxLetterPackageBytes);
    ByteReader r(bytes);
    CpgSK package;
    auto header = MK_TRY(r.bytes(kLetterHeaderBytes, "letter package header"));
    std::copy(header.begin(), header.end(), package.m_header.begin());
    const std::uint32_t count = MK_TRY(r.u32le("letter entry count"));
    if (count > kMaxLetterEntries || count > r.remaining() / 4)
        return Error::At("letter package: entry count beyond the file", kLetterHeaderBytes);

    const std::size_t tableEnd = kTableStart + 4 * std::size_t{count};
    std::vector<std::size_t> offsets;
    offsets.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = r.position();
        const std::uint32_t offset = MK_TRY(r.u32le("letter entry offset"));
        // Entries out of order or inside the table would make one entry's text another's
        // or the table's; a package written in order never needs that.
        if (offset < tableEnd || offset > bytes.size() ||
            (!offsets.empty() && offset < offsets.back()))
            return Error::At("letter package: entry offset out of place", at);
        offsets.push_back(offset);
    }
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : bytes.size();
        package.m_entries.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(offsets[i]),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return package;
}

Result<CpgSK> CpgSK::ParseStored(std::span<const std::uint8_t> bytes) {
    if (!IsPackedImage(bytes))
        return Parse(bytes);
    const auto expanded = MK_TRY(ExpandPacked(bytes));
    return Parse(expanded);
}

const std::vector<std::uint8_t>& CpgSK::RawEntry(std::size_t number) const {
    return m_entries.at(number - 1);
}

std::string CpgSK::EntryText(std::size_t number, int interfaceLang) const {
    if (number < 1 || number > m_entries.size())
        return {};
    const auto& raw = m_entries[number - 1];
    std::string text;
    for (std::uint8_t b : raw) {
        if (b == 0)
            break;
        text.push_back(static_cast<char>(b));
    }
    if (interfaceLang == kJapanese)
        return mime::JisToSjis(text);
    return text;
}

Result<std::vector<std::uint8_t>> CpgSK::Write() const {
    if (m_entries.size() > kMaxLetterEntries)
        return Error{"letter package: too many entries", std::nullopt};
    ByteWriter w;
    w.bytes(m_header);
    w.u32le(static_cast<std::uint32_t>(m_entries.size()));
    std::size_t offset = kTableStart + 4 * m_entries.size();
    for (const auto& entry : m_entries) {
        if (entry.size() > kMaxLetterPackageBytes - offset)
            return Error{"letter package: entries too large", std::nullopt};
        w.u32le(static_cast<std::uint32_t>(offset));
        offset += entry.size();
    }
    for (const auto& entry : m_entries)
        w.bytes(entry);
    return w.take();
}

}  // namespace mk
