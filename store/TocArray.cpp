/*
 * Keeps a drawer's index in memory: one item per entry, holding the entry and the byte offset of
 * its record in the index file, with m_endOfRecords marking where the next record goes. ReadAll
 * fills the items from file bytes and gives old-format records fresh message ids. WriteAll,
 * WriteFrom and SaveIndexFile write records back in the current format and refresh the offsets.
 * AppendRecord writes a new record at m_endOfRecords.
 */
#include "store/TocArray.h"

#include <unordered_set>

#include "base/ByteWriter.h"
#include "base/FileIO.h"
#include "store/MessageId.h"

namespace mk {

// Records are read until the bytes end or one fails to parse. The failure and everything after it
// are dropped and reported in droppedTail, while endOfRecords stays at the end of the last good
// record, so a later append writes over the damaged tail.
TocReadReport CTOCArray::ReadAll(std::span<const std::uint8_t> file) {
    m_items.clear();
    TocReadReport report;
    ByteReader reader(file);
    std::vector<TocItem*> converted;
    while (!reader.at_end()) {
        const std::size_t offset = reader.position();
        auto entry = ReadTocRecord(reader);
        if (!entry) {
            report.droppedTail = entry.error();
            break;
        }
        AppendEntry(*entry, static_cast<std::int64_t>(offset));
        if (entry->Format() == TocFormat::kOld)
            converted.push_back(m_items.back().get());
        report.endOfRecords = reader.position();
    }
    m_endOfRecords = static_cast<std::int64_t>(report.endOfRecords);
    report.records = m_items.size();
    report.converted = converted.size();

    // Fresh ids are checked against every id already in the table and against each one just given,
    // so no two converted records share an id.
    if (!converted.empty()) {
        // A set rather than FindById: a whole old file converts in one go.
        std::unordered_set<std::string> taken;
        for (const auto& item : m_items)
            taken.insert(item->entry.MessageId());
        const std::uint64_t now = LocalFileTimeNow();
        for (TocItem* item : converted) {
            std::string id = MakeMessageId(now, MessageIdRandom(), [&](std::string_view id) {
                return taken.count(std::string(id)) != 0;
            });
            taken.insert(id);
            item->entry.SetMessageId(id);
        }
    }
    return report;
}

Result<TocReadReport> CTOCArray::ReadAll(CFEngin& stream) {
    const std::int64_t size = stream.GetSize();
    if (size < 0)
        return Error{"cannot read the index file", std::nullopt};
    if (static_cast<std::uint64_t>(size) > kMaxIndexFileSize)
        return Error{"index file too large", std::nullopt};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream.SetPosition(0);
    if (stream.ReadBuf(bytes.data(), bytes.size()) != bytes.size())
        return Error{"cannot read the index file", std::nullopt};
    TocReadReport report = ReadAll(bytes);
    // Leaves the stream at the end of the last good record, where the next record is to be
    // written.
    stream.SetPosition(m_endOfRecords);
    return report;
}

std::vector<std::uint8_t> CTOCArray::WriteAll() {
    ByteWriter writer;
    for (auto& item : m_items) {
        item->recordOffset = static_cast<std::int64_t>(writer.data().size());
        // Every record written is marked current, so old-format entries are saved in the current
        // format.
        item->entry.SetFormat(TocFormat::kCurrent);
        WriteTocRecord(writer, item->entry);
    }
    m_endOfRecords = static_cast<std::int64_t>(writer.data().size());
    return writer.take();
}

Status CTOCArray::SaveIndexFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = WriteAll();
    return WriteFileAtomically(path, bytes);
}

// Rewrites records i to the end in one write starting at record i's offset, giving each record its
// new offset. An index out of range writes nothing and succeeds. m_endOfRecords moves only when
// the write succeeds.
Status CTOCArray::WriteFrom(CFEngin& stream, int i) {
    if (i < 0 || i >= Count())
        return Ok{};
    const std::int64_t first = m_items[static_cast<std::size_t>(i)]->recordOffset;
    ByteWriter writer;
    for (std::size_t k = static_cast<std::size_t>(i); k < m_items.size(); ++k) {
        TocItem& item = *m_items[k];
        item.recordOffset = first + static_cast<std::int64_t>(writer.data().size());
        item.entry.SetFormat(TocFormat::kCurrent);
        WriteTocRecord(writer, item.entry);
    }
    if (stream.Seek(first, 0) != first)
        return Error{"cannot position the index file", std::nullopt};
    const auto& bytes = writer.data();
    if (stream.WriteBuf(bytes.data(), bytes.size()) != bytes.size())
        return Error{"cannot write the index file", std::nullopt};
    m_endOfRecords = first + static_cast<std::int64_t>(bytes.size());
    return Ok{};
}

Result<int> CTOCArray::AppendRecord(CFEngin& stream, const CTOC& entry) {
    // The record goes at m_endOfRecords, so WriteFrom writes just this one record there.
    const int index = AppendEntry(entry, m_endOfRecords);
    auto written = WriteFrom(stream, index);
    if (!written) {
        // The table must not claim a record the file does not hold.
        m_items.pop_back();
        return written.error();
    }
    return index;
}

int CTOCArray::AppendEntry(const CTOC& entry, std::int64_t recordOffset) {
    m_items.push_back(std::make_unique<TocItem>(TocItem{entry, recordOffset}));
    return Count() - 1;
}

// Blocks lying wholly after the replaced one move down by its size. With the old block at 1000 of
// size 200, an entry starting at 1500 with body start 1540 becomes 1300 and 1340. Entries starting
// before 1200, the replaced one among them, keep their starts. Returns -1 without change when no
// entry has the id.
int CTOCArray::ReplaceById(const CTOC& entry, std::int64_t recordOffset) {
    const int n = IndexOfId(entry);
    if (n < 0)
        return -1;
    TocItem& found = *m_items[static_cast<std::size_t>(n)];
    const std::uint64_t removedStart = found.entry.Start();
    const std::uint32_t removedSize = found.entry.MessageSize();
    if (removedSize > 0) {
        for (auto& item : m_items) {
            CTOC& e = item->entry;
            if (e.Start() < removedStart + removedSize)
                continue;
            e.SetStart(e.Start() - removedSize);
            // A body start below the block's own start is damage from a file; it must
            // not wrap around to the top of the range.
            e.SetBodyStart(e.BodyStart() >= removedSize ? e.BodyStart() - removedSize : 0);
        }
    }
    found.entry = entry;
    found.recordOffset = recordOffset;
    return n;
}

int CTOCArray::IndexOfId(const CTOC& entry) const {
    return IndexOfId(entry.MessageId());
}

int CTOCArray::IndexOfId(std::string_view id) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->entry.HasId(id))
            return static_cast<int>(i);
    return -1;
}

CTOC* CTOCArray::FindById(std::string_view id) {
    return EntryAt(IndexOfId(id));
}

const CTOC* CTOCArray::FindById(std::string_view id) const {
    return EntryAt(IndexOfId(id));
}

CTOC* CTOCArray::EntryAt(int index) {
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_items[static_cast<std::size_t>(index)]->entry;
}

const CTOC* CTOCArray::EntryAt(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_items[static_cast<std::size_t>(index)]->entry;
}

std::optional<std::int64_t> CTOCArray::RecordOffsetAt(int index) const {
    if (index < 0 || index >= Count())
        return std::nullopt;
    return m_items[static_cast<std::size_t>(index)]->recordOffset;
}

// Keys outside 0 to kTocSortKeyCount - 1 do nothing. Items move whole, their record offsets with
// them. The key's direction flag flips after each sort, so successive sorts by one key alternate
// it.
void CTOCArray::SortBy(int key) {
    if (key < 0 || key >= kTocSortKeyCount)
        return;
    const auto sortKey = static_cast<TocSortKey>(key);
    std::vector<const CTOC*> entries;
    entries.reserve(m_items.size());
    for (const auto& item : m_items)
        entries.push_back(&item->entry);
    const auto ranks = TocSortRanks(entries, sortKey);
    const auto order = TocQuicksortOrder(ranks, m_ascending[static_cast<std::size_t>(key)]);

    std::vector<std::unique_ptr<TocItem>> sorted;
    sorted.reserve(m_items.size());
    for (std::size_t old : order)
        sorted.push_back(std::move(m_items[old]));
    m_items = std::move(sorted);
    m_ascending[static_cast<std::size_t>(key)] = !m_ascending[static_cast<std::size_t>(key)];
}

// Each candidate is checked with a linear IndexOfId over the table.
std::string CTOCArray::NewMessageId() const {
    return MakeMessageId(LocalFileTimeNow(), MessageIdRandom(),
                         [this](std::string_view id) { return IndexOfId(id) >= 0; });
}

// Parsing drops a damaged tail and gives old records new ids. The file is then saved back
// atomically in the current format, and the report tells what was dropped or converted.
Result<TocReadReport> RewriteIndexFile(const std::string& path) {
    const auto bytes = MK_TRY(ReadWholeFile(path, kMaxIndexFileSize));
    CTOCArray toc;
    const TocReadReport report = toc.ReadAll(bytes);
    MK_TRY(toc.SaveIndexFile(path));
    return report;
}

}  // namespace mk
