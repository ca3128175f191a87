// Phrase table, all integers little-endian:
//
//   offset        size   field
//   0             4      entry count N
//   4 + 10 * i    4      key of entry i, keys ascending (the look-up binary-searches)
//   8 + 10 * i    4      text offset of entry i, from the start of the text area
//   12 + 10 * i   2      text length of entry i in bytes
//   4 + 10 * N           text area, every byte scrambled (see ScramblePhraseByte)
//
// The table travels inside a language pack as opaque bytes, so the look-up checks every
// offset itself and treats any damage as "no such phrase".
#include "app/PhraseTable.h"

#include <algorithm>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/CodePages.h"

namespace mk {
namespace {

// Size of the leading count field; entry i starts at 4 + 10 * i.
constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kEntryBytes = 10;

// One entry as decoded; nothing here checks that its text lies inside the table.
struct PhraseEntry {
    std::uint32_t key = 0;
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
};

// Callers must first make sure that index < count and that count entries fit after the header,
// since subspan needs the whole slot inside the table.
Result<PhraseEntry> ReadEntry(std::span<const std::uint8_t> table, std::size_t index) {
    ByteReader r(table.subspan(kHeaderBytes + kEntryBytes * index, kEntryBytes));
    PhraseEntry e;
    e.key = MK_TRY(r.u32le("phrase key"));
    e.offset = MK_TRY(r.u32le("phrase offset"));
    e.length = MK_TRY(r.u16le("phrase length"));
    return e;
}

}  // namespace

// Rotates right by 3 and inverts. The shifts work on int, and the cast keeps the low 8 bits:
// stored 0x08 rotates to 0x01 and inverts to 0xFE.
std::uint8_t UnscramblePhraseByte(std::uint8_t stored) {
    return static_cast<std::uint8_t>(~((stored >> 3) | (stored << 5)));
}

// The inverse: invert, then rotate left by 3. 0xFE inverts to 0x01 and rotates to 0x08.
std::uint8_t ScramblePhraseByte(std::uint8_t text) {
    const std::uint8_t inverted = static_cast<std::uint8_t>(~text);
    return static_cast<std::uint8_t>((inverted << 3) | (inverted >> 5));
}

std::string LookupPhrase(std::span<const std::uint8_t> table, std::uint32_t key,
                         std::uint32_t code_page) {
    ByteReader header(table);
    auto count = header.u32le("phrase count");
    // A table too short to hold its count, or with a count above kMaxPhrases, reads as having no
    // phrases.
    if (!count || *count > kMaxPhrases)
        return {};
    // Dividing instead of multiplying keeps this check from overflowing: 3 entries need 30 bytes
    // after the header.
    if (*count > header.remaining() / kEntryBytes)
        return {};
    const std::size_t text_area = kHeaderBytes + kEntryBytes * *count;

    // The binary search relies on ascending keys. If keys are out of order, a key that is present
    // may be missed.
    std::size_t low = 0, high = *count;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        auto entry = ReadEntry(table, mid);
        if (!entry)
            return {};
        if (entry->key == key) {
            // text_area is at most table.size() because of the count check, so this subtraction
            // cannot wrap.
            const std::size_t available = table.size() - text_area;
            // Written as two comparisons so that offset + length is never computed and cannot
            // overflow.
            if (entry->offset > available || entry->length > available - entry->offset)
                return {};
            auto stored = table.subspan(text_area + entry->offset, entry->length);
            // One byte past the limit is enough to tell whether the last one starts a pair.
            std::vector<std::uint8_t> text;
            for (std::size_t i = 0; i < stored.size() && i <= kPhraseMax; ++i)
                text.push_back(UnscramblePhraseByte(stored[i]));
            // FitLength cuts the at most 256 bytes down to at most 255 for code_page.
            text.resize(FitLength(text, code_page, kPhraseMax));
            return std::string(text.begin(), text.end());
        }
        if (entry->key < key)
            low = mid + 1;
        else
            high = mid;
    }
    return {};
}

// The strict counterpart of the look-up: it walks every entry in order instead of searching.
Result<std::map<std::uint32_t, std::string>> ReadPhraseTable(std::span<const std::uint8_t> table) {
    ByteReader header(table);
    const std::uint32_t count = MK_TRY(header.u32le("phrase count"));
    // Offset 0 names the count field itself.
    if (count > kMaxPhrases || count > header.remaining() / kEntryBytes)
        return Error::At("phrase table: count beyond the table", 0);
    const std::size_t textArea = kHeaderBytes + kEntryBytes * count;
    const std::size_t available = table.size() - textArea;
    std::map<std::uint32_t, std::string> phrases;
    std::size_t textEnd = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderBytes + kEntryBytes * i;
        const PhraseEntry entry = MK_TRY(ReadEntry(table, i));
        // Each key must exceed the one before it, which also rejects duplicates; the error offset
        // is the entry's start.
        if (!phrases.empty() && entry.key <= phrases.rbegin()->first)
            return Error::At("phrase table: keys not ascending", at);
        if (entry.offset > available || entry.length > available - entry.offset)
            return Error::At("phrase table: text beyond the table", at + 4);
        std::string text;
        for (std::uint8_t b : table.subspan(textArea + entry.offset, entry.length))
            text.push_back(static_cast<char>(UnscramblePhraseByte(b)));
        phrases.emplace(entry.key, std::move(text));
        // Keeps the furthest text end. Texts may overlap or leave gaps, but the furthest end must
        // reach the table's end exactly.
        textEnd = std::max<std::size_t>(textEnd, entry.offset + std::size_t{entry.length});
    }
    if (textEnd != available)
        return Error::At("phrase table: bytes after the last text", textArea + textEnd);
    return phrases;
}

Result<std::vector<std::uint8_t>> WritePhraseTable(
    const std::map<std::uint32_t, std::string>& phrases) {
    // Map keys are unique and already ascending, so the entries come out in the order the
    // look-up's binary search needs.
    if (phrases.size() > kMaxPhrases)
        return Error{"phrase table: too many phrases", {}};
    ByteWriter w;
    w.u32le(static_cast<std::uint32_t>(phrases.size()));
    // Texts are laid end to end in key order; texts of 3 and 5 bytes get offsets 0 and 3.
    std::size_t offset = 0;
    for (const auto& [key, text] : phrases) {
        // The 255-byte limit also keeps every length within its 16-bit field.
        if (text.size() > kPhraseMax)
            return Error{"phrase table: phrase " + std::to_string(key) + " too long", {}};
        w.u32le(key);
        w.u32le(static_cast<std::uint32_t>(offset));
        w.u16le(static_cast<std::uint16_t>(text.size()));
        offset += text.size();
    }
    // The second pass writes the text area in the same key order, so it matches the offsets given
    // above.
    for (const auto& entry : phrases)
        for (char c : entry.second)
            w.u8(ScramblePhraseByte(static_cast<std::uint8_t>(c)));
    return w.take();
}

}  // namespace mk
