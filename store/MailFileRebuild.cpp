// The drawer operations that remove or copy messages. Removing rebuilds the drawer: the
// new data and index files are written beside the old pair and switched in as one (see
// DrawerCommit.h), so a crash or a full disk at any moment leaves either the old drawer
// or the new one complete. Copying appends to the destination's data file first and
// switches in its new index last, so until then the destination is as it was.
#include <algorithm>

#include "base/ByteWriter.h"
#include "store/MailFile.h"

namespace mk {
namespace {

Error NoSuchRange(int first, int last) {
    return Error{
        "no entries " + std::to_string(first) + " to " + std::to_string(last) + " in the drawer",
        std::nullopt};
}

Error SameDrawer() {
    return Error{"a drawer cannot copy or move into itself", std::nullopt};
}

// The records of entries back to back, with where each one starts.
std::vector<std::uint8_t> WriteRecords(std::span<const CTOC* const> entries,
                                       std::vector<std::int64_t>& offsets) {
    ByteWriter writer;
    for (const CTOC* entry : entries) {
        offsets.push_back(static_cast<std::int64_t>(writer.data().size()));
        WriteTocRecord(writer, *entry);
    }
    return writer.take();
}

std::vector<const CTOC*> Pointers(std::span<const CTOC> entries) {
    std::vector<const CTOC*> out;
    out.reserve(entries.size());
    for (const CTOC& e : entries)
        out.push_back(&e);
    return out;
}

}  // namespace

Status CMailFile::CheckMarks(std::span<const std::uint8_t> marks) const {
    if (marks.size() != static_cast<std::size_t>(Count()))
        return Error{"one mark per entry is needed: " + std::to_string(marks.size()) +
                         " marks for " + std::to_string(Count()) + " entries",
                     std::nullopt};
    return Ok{};
}

std::vector<const CTOC*> CMailFile::EntriesWhere(std::span<const std::uint8_t> marks,
                                                 bool marked) const {
    std::vector<const CTOC*> out;
    for (int i = 0; i < Count(); ++i)
        if ((marks[static_cast<std::size_t>(i)] != 0) == marked)
            out.push_back(Entry(i));
    return out;
}

Result<CMailFile::NewPair> CMailFile::WriteNewPair(std::span<const CopyRun> runs,
                                                   std::string_view extra,
                                                   std::span<const CTOC> entries) {
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    NewPair pair;
    const std::vector<std::uint8_t> records = WriteRecords(Pointers(entries), pair.recordOffsets);
    pair.indexEnd = records.size();

    Status written = [&]() -> Status {
        DrawerFile data = MK_TRY(DrawerFile::CreateTruncated(m_paths.NewData()));
        for (const CopyRun& run : runs)
            MK_TRY(AppendRange(m_data, run.from, run.length, data));
        if (!extra.empty())
            MK_TRY(data.Append(AsBytes(extra)));
        return data.Sync();
    }();
    if (!written) {
        DropNewPair(m_paths);
        return written.error();
    }
    MK_TRY(PassStep(Hook(), "new data file written"));
    if (auto index = WriteNewFile(m_paths.NewIndex(), records); !index) {
        DropNewPair(m_paths);
        return index.error();
    }
    MK_TRY(PassStep(Hook(), "new index file written"));
    return pair;
}

Status CMailFile::SwitchTo(std::vector<CTOC> entries, const NewPair& pair) {
    const bool indexWasOpen = m_index.IsOpen();
    const bool dataWasOpen = m_data.IsOpen();
    // Open files would go on pointing at the replaced ones.
    m_index.Close();
    m_data.Close();
    Status switched = SwitchToNewPair(m_paths, Hook());
    if (switched) {
        CTOCArray table;
        for (std::size_t i = 0; i < entries.size(); ++i)
            table.AppendEntry(entries[i], pair.recordOffsets[i]);
        m_toc = std::move(table);
        m_idsCount = -1;
        m_indexEnd = pair.indexEnd;
    } else if (m_halted) {
        return switched.error();
    } else {
        // Whatever the switch got done stands or is undone by the rules of the next
        // open; the table then follows the disk.
        (void)FinishOrDropSwitch(m_paths);
        (void)LoadIndex();
    }
    if (dataWasOpen)
        MK_TRY(OpenData());
    if (!indexWasOpen)
        CloseIndex();
    else if (!m_index.IsOpen())
        m_index = MK_TRY(DrawerFile::OpenCreating(m_paths.index));
    return switched;
}

Status CMailFile::TakeCopies(CMailFile& source, std::span<const CTOC* const> entries,
                             const StepHook& hook) {
    if (static_cast<std::size_t>(Count()) + entries.size() > kMaxDrawerEntries)
        return Error{"the destination drawer is full", std::nullopt};
    DataWriteScope mine(*this);
    MK_TRY(mine.Begin());
    DataWriteScope theirs(source);
    MK_TRY(theirs.Begin());
    const std::uint64_t base = MK_TRY(DataSize());
    const std::uint64_t sourceSize = MK_TRY(source.DataSize());
    const CopyPlan plan = MK_TRY(PlanCopy(entries, sourceSize, base));

    std::vector<const CTOC*> all;
    all.reserve(static_cast<std::size_t>(Count()) + plan.entries.size());
    for (int i = 0; i < Count(); ++i)
        all.push_back(Entry(i));
    for (const CTOC& e : plan.entries)
        all.push_back(&e);
    std::vector<std::int64_t> offsets;
    const std::vector<std::uint8_t> records = WriteRecords(all, offsets);

    Status appended = [&]() -> Status {
        for (const CopyRun& run : plan.runs)
            MK_TRY(AppendRange(source.m_data, run.from, run.length, m_data));
        // On disk before the index that points at them, and before a move lets the
        // source forget them.
        return m_data.Sync();
    }();
    if (!appended) {
        (void)m_data.Truncate(base);
        return appended.error();
    }
    MK_TRY(PassStep(hook, "copies appended"));
    if (auto index = WriteNewFile(m_paths.NewIndex(), records); !index) {
        (void)RemoveFile(m_paths.NewIndex());
        (void)m_data.Truncate(base);
        return index.error();
    }
    MK_TRY(PassStep(hook, "new index file written"));

    const bool indexWasOpen = m_index.IsOpen();
    m_index.Close();
    Status switched = SwitchToNewIndex(m_paths, hook);
    if (!switched && source.m_halted)
        return switched.error();
    if (!switched) {
        // The old index still stands; the appended blocks go again.
        (void)RemoveFile(m_paths.NewIndex());
        (void)m_data.Truncate(base);
    } else {
        const std::size_t had = static_cast<std::size_t>(Count());
        for (std::size_t k = 0; k < plan.entries.size(); ++k)
            m_toc.AppendEntry(plan.entries[k], offsets[had + k]);
        m_idsCount = -1;
        m_indexEnd = records.size();
    }
    if (indexWasOpen)
        m_index = MK_TRY(DrawerFile::OpenCreating(m_paths.index));
    return switched;
}

Status CMailFile::CopyEntries(CMailFile& dest, int first, int last) {
    if (&dest == this)
        return SameDrawer();
    if (first < 0 || last < first || last >= Count())
        return NoSuchRange(first, last);
    std::vector<const CTOC*> entries;
    for (int i = first; i <= last; ++i)
        entries.push_back(Entry(i));
    return dest.TakeCopies(*this, entries, Hook());
}

Status CMailFile::DeleteMarked(std::span<const std::uint8_t> marks) {
    MK_TRY(CheckMarks(marks));
    if (std::none_of(marks.begin(), marks.end(), [](std::uint8_t m) { return m != 0; }))
        return Ok{};
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const std::uint64_t size = MK_TRY(DataSize());
    CopyPlan plan = MK_TRY(PlanCopy(EntriesWhere(marks, false), size, 0));
    const NewPair pair = MK_TRY(WriteNewPair(plan.runs, {}, plan.entries));
    return SwitchTo(std::move(plan.entries), pair);
}

Status CMailFile::CutMessages(int first, int last) {
    if (first < 0 || last < first || last >= Count())
        return NoSuchRange(first, last);
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const std::uint64_t size = MK_TRY(DataSize());
    std::vector<BlockSpan> cut;
    for (int i = first; i <= last; ++i)
        cut.push_back(ClampedBlock(*Entry(i), size));
    const CutPlan plan(std::move(cut), size);
    std::vector<CTOC> entries;
    for (int i = 0; i < Count(); ++i)
        if (i < first || i > last)
            entries.push_back(plan.MapEntry(*Entry(i)));
    const NewPair pair = MK_TRY(WriteNewPair(plan.Kept(), {}, entries));
    return SwitchTo(std::move(entries), pair);
}

Status CMailFile::MoveMarked(CMailFile& dest, std::span<const std::uint8_t> marks) {
    if (&dest == this)
        return SameDrawer();
    MK_TRY(CheckMarks(marks));
    const std::vector<const CTOC*> moving = EntriesWhere(marks, true);
    if (moving.empty())
        return Ok{};
    if (static_cast<std::size_t>(dest.Count()) + moving.size() > kMaxDrawerEntries)
        return Error{"the destination drawer is full", std::nullopt};
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const std::uint64_t size = MK_TRY(DataSize());
    // This drawer's rebuilt pair is written first, so that once the destination holds
    // the copies only renames are left, and nothing can fail for want of space.
    CopyPlan keep = MK_TRY(PlanCopy(EntriesWhere(marks, false), size, 0));
    const NewPair pair = MK_TRY(WriteNewPair(keep.runs, {}, keep.entries));
    if (auto copied = dest.TakeCopies(*this, moving, Hook()); !copied) {
        if (!m_halted)
            DropNewPair(m_paths);
        return copied.error();
    }
    return SwitchTo(std::move(keep.entries), pair);
}

}  // namespace mk
