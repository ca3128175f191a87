// Language pack file (".mklang"), all integers little-endian:
//
//   offset      size    field
//   0           4       magic "MKLP"
//   4           4       format version, 1
//   8           4       code page of every text: 932, 936, 950 or 1252
//   12          4       string count n, at most kMaxPackStrings
//   16          12 * n  entries, ids strictly ascending:
//                         id      uint32
//                         offset  uint32, from the start of the string bytes
//                         length  uint32, at most kMaxStoredStringBytes; offset + length
//                                 lies inside the string bytes
//   16 + 12n    4       size S of the string bytes
//               S       string bytes, no terminators
//               4       size P of the title picture (0: none)
//               P       title picture, a whole BMP file
//               4       size Q of the phrase table (0: none)
//               Q       phrase table as stored, texts scrambled
//
// Nothing may follow the phrase table: the writer emits the file whole, so extra bytes
// mean a truncated rewrite or a foreign file, not a newer minor layout.
#include "app/LanguagePack.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/CodePages.h"
#include "base/FileIO.h"

#include <algorithm>

namespace mk {
namespace {

constexpr std::uint8_t kMagic[4] = {'M', 'K', 'L', 'P'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kEntryBytes = 12;

Error Fault(const char* what, std::size_t offset) {
    return Error::At(std::string("language pack: ") + what, offset);
}

struct Section {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// A uint32 size followed by that many bytes.
Result<Section> ReadSection(ByteReader& r, const char* field) {
    const std::size_t at = r.position();
    const std::uint32_t size = MK_TRY(r.u32le(field));
    if (size > r.remaining())
        return Fault("section runs past the end of the file", at);
    Section s{r.position(), size};
    MK_TRY(r.bytes(size, field));
    return s;
}

}  // namespace

bool IsPackCodePage(std::uint32_t code_page) {
    return code_page == 1252 || IsDoubleByteCodePage(code_page);
}

Result<LanguagePack> LanguagePack::Parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxPackBytes)
        return Fault("file larger than a pack can be", 0);
    ByteReader r(bytes);
    auto magic = MK_TRY(r.bytes(4, "magic"));
    if (!std::equal(magic.begin(), magic.end(), std::begin(kMagic)))
        return Fault("not a language pack", 0);
    const std::uint32_t version = MK_TRY(r.u32le("version"));
    if (version != kVersion)
        return Fault("unknown format version", 4);

    LanguagePack pack;
    pack.m_codePage = MK_TRY(r.u32le("code page"));
    if (!IsPackCodePage(pack.m_codePage))
        return Fault("unknown code page", 8);

    const std::uint32_t count = MK_TRY(r.u32le("string count"));
    if (count > kMaxPackStrings)
        return Fault("too many strings", 12);
    if (count > r.remaining() / kEntryBytes)
        return Fault("string table runs past the end", 12);

    struct RawEntry {
        std::uint32_t id, offset, length;
        std::size_t at;
    };
    std::vector<RawEntry> raw;
    raw.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        RawEntry e{};
        e.at = r.position();
        e.id = MK_TRY(r.u32le("string id"));
        e.offset = MK_TRY(r.u32le("string offset"));
        e.length = MK_TRY(r.u32le("string length"));
        // Look-ups binary-search the ids, so order is part of the format.
        if (!raw.empty() && e.id <= raw.back().id)
            return Fault(e.id == raw.back().id ? "duplicate string id" : "string ids out of order",
                         e.at);
        if (e.length > kMaxStoredStringBytes)
            return Fault("string too long", e.at + 8);
        raw.push_back(e);
    }

    const Section strings = MK_TRY(ReadSection(r, "string bytes"));
    const Section picture = MK_TRY(ReadSection(r, "title picture"));
    const Section phrases = MK_TRY(ReadSection(r, "phrase table"));
    if (!r.at_end())
        return Fault("bytes after the phrase table", r.position());

    pack.m_entries.reserve(raw.size());
    for (const RawEntry& e : raw) {
        if (e.offset > strings.length || e.length > strings.length - e.offset)
            return Fault("string outside the string bytes", e.at + 4);
        auto text = bytes.subspan(strings.offset + e.offset, e.length);
        // Callers get a zero-terminated buffer's worth: stop at an embedded 0.
        text = text.first(
            static_cast<std::size_t>(std::find(text.begin(), text.end(), 0) - text.begin()));
        const std::size_t length = FitLength(text, pack.m_codePage, kLanguageStringMax);
        pack.m_entries.push_back(Entry{e.id, strings.offset + e.offset, length});
    }
    pack.m_pictureOffset = picture.offset;
    pack.m_pictureLength = picture.length;
    pack.m_phraseOffset = phrases.offset;
    pack.m_phraseLength = phrases.length;
    pack.m_bytes.assign(bytes.begin(), bytes.end());
    return pack;
}

Result<LanguagePack> LanguagePack::LoadFile(const std::string& path) {
    auto bytes = ReadWholeFile(path, kMaxPackBytes);
    if (!bytes)
        return Error{bytes.error().message, std::nullopt};
    auto pack = Parse(*bytes);
    if (!pack)
        return Error{path + ": " + pack.error().message, pack.error().offset};
    return pack;
}

std::string LanguagePack::String(std::uint32_t id) const {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, std::uint32_t key) { return e.id < key; });
    if (it == m_entries.end() || it->id != id)
        return {};
    return std::string(reinterpret_cast<const char*>(m_bytes.data() + it->offset), it->length);
}

std::span<const std::uint8_t> LanguagePack::TitlePicture() const {
    return std::span<const std::uint8_t>(m_bytes).subspan(m_pictureOffset, m_pictureLength);
}

std::span<const std::uint8_t> LanguagePack::PhraseTable() const {
    return std::span<const std::uint8_t>(m_bytes).subspan(m_phraseOffset, m_phraseLength);
}

Result<std::vector<std::uint8_t>> WriteLanguagePack(const LanguagePackSource& source) {
    if (!IsPackCodePage(source.codePage))
        return Error{"language pack: unknown code page", {}};
    if (source.strings.size() > kMaxPackStrings)
        return Error{"language pack: too many strings", {}};
    ByteWriter w;
    w.bytes(kMagic);
    w.u32le(kVersion);
    w.u32le(source.codePage);
    w.u32le(static_cast<std::uint32_t>(source.strings.size()));
    std::size_t offset = 0;
    for (const auto& [id, text] : source.strings) {
        if (text.size() > kMaxStoredStringBytes)
            return Error{"language pack: string " + std::to_string(id) + " too long", {}};
        w.u32le(id);
        w.u32le(static_cast<std::uint32_t>(offset));
        w.u32le(static_cast<std::uint32_t>(text.size()));
        offset += text.size();
    }
    w.u32le(static_cast<std::uint32_t>(offset));
    for (const auto& entry : source.strings)
        w.text(entry.second);
    w.u32le(static_cast<std::uint32_t>(source.titlePicture.size()));
    w.bytes(source.titlePicture);
    w.u32le(static_cast<std::uint32_t>(source.phraseTable.size()));
    w.bytes(source.phraseTable);
    if (w.data().size() > kMaxPackBytes)
        return Error{"language pack: larger than a pack can be", {}};
    return w.take();
}

}  // namespace mk
