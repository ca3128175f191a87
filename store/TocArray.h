// CTOCArray: a drawer's table of contents, the entries of its index file in list order,
// with the reads and writes of that file, the look-ups by id and the column sorts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "store/FileEngine.h"
#include "store/TocRecord.h"
#include "store/TocSort.h"

namespace mk {

// Largest index file we load. 30,000 entries take a few megabytes; the size on disk
// is untrusted, so it is checked before anything is read into memory.
inline constexpr std::size_t kMaxIndexFileSize = 256u * 1024u * 1024u;

// What reading an index file kept, converted and left out.
struct TocReadReport {
    std::size_t records = 0;           // records kept
    std::size_t converted = 0;         // of those, old-format records given new ids
    std::size_t endOfRecords = 0;      // offset just past the last record kept
    std::optional<Error> droppedTail;  // why the bytes after it could not be read
};

class CTOCArray {
  public:
    CTOCArray() = default;
    CTOCArray(const CTOCArray&) = delete;
    CTOCArray& operator=(const CTOCArray&) = delete;
    CTOCArray(CTOCArray&&) = default;
    CTOCArray& operator=(CTOCArray&&) = default;

    // Rebuilds the table from a whole index file. Records are read until one cannot be:
    // the entries before it stay, the rest of the file is dropped (and disappears at the
    // next rewrite). Each entry remembers where its record's scan began. Old-format
    // entries get fresh ids that no other entry of the table has.
    TocReadReport ReadAll(std::span<const std::uint8_t> file);
    // The same from an open index file, read whole from offset 0. The stream is left at
    // the end of the last record kept, where the next record belongs (see AppendRecord).
    Result<TocReadReport> ReadAll(CFEngin& stream);

    // Every record from offset 0 in list order, in the current format; each entry's
    // record offset becomes where its record now starts.
    std::vector<std::uint8_t> WriteAll();
    // Rewrites the index file at path: the records go to a file beside it that then
    // replaces it in one step, so at every instant either the old index or the new one
    // is complete on disk. A failed write leaves the old file and is reported.
    Status SaveIndexFile(const std::string& path);
    // Writes records i..last to the stream from entry i's record offset, and records the
    // new offsets; nothing when i is outside the table.
    Status WriteFrom(CFEngin& stream, int i);
    // Appends the entry at the end of the records read or written last, writes its
    // record there and returns its index. Appending there rather than at the end of the
    // file matters when the file ends in a record cut short by an interrupted write:
    // that record's remains would otherwise take the new record in when next read.
    Result<int> AppendRecord(CFEngin& stream, const CTOC& entry);
    // Offset just past the last record read or written through this table.
    std::int64_t EndOfRecords() const { return m_endOfRecords; }

    // Adds a copy of the entry at the end of the list; returns its index.
    int AppendEntry(const CTOC& entry, std::int64_t recordOffset);
    // Puts a copy of the entry in place of the first entry with its id and returns that
    // index, or -1 when no entry has the id (nothing changes then). The drawer has cut
    // the old message block (start S, size L) out of the data file beforehand, so every
    // entry whose block began at or after S + L moves down by L.
    int ReplaceById(const CTOC& entry, std::int64_t recordOffset);
    // Index of the first entry with the same id as entry, or -1.
    int IndexOfId(const CTOC& entry) const;
    int IndexOfId(std::string_view id) const;
    CTOC* FindById(std::string_view id);
    const CTOC* FindById(std::string_view id) const;
    // nullptr outside 0..Count() - 1.
    CTOC* EntryAt(int index);
    const CTOC* EntryAt(int index) const;
    std::optional<std::int64_t> RecordOffsetAt(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }

    // Sorts by one column; repeated sorts by the same key alternate between descending
    // (the first, on a new table) and ascending. Entries with equal keys end up in the
    // order the list's classic quicksort leaves them. Keys outside 0..4 do nothing.
    void SortBy(int key);
    bool SortsAscending(TocSortKey key) const { return m_ascending[static_cast<int>(key)]; }

    // A new message id that no entry of this table has yet.
    std::string NewMessageId() const;

  private:
    struct TocItem {
        CTOC entry;
        std::int64_t recordOffset = 0;
    };

    // Items are held by pointer so that entries keep their address while the table
    // grows or is sorted; callers may hold an entry until the next reload.
    std::vector<std::unique_ptr<TocItem>> m_items;
    std::array<bool, kTocSortKeyCount> m_ascending{};
    std::int64_t m_endOfRecords = 0;
};

// Reads the index file at path (old records converted, an unreadable tail dropped) and
// writes it back whole in the current format, replacing it in one step. Returns what was
// left out; on an error the file is as it was.
Result<TocReadReport> RewriteIndexFile(const std::string& path);

}  // namespace mk
