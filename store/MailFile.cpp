// Data file (".mkm"): message blocks back to back, no file header, no framing.
//
//   block = header block, then body
//   received mail: header block = decoded header text + CR LF; body = display text
//   written mail:  header block = MakeHeaderBlock (bare LF lines, empty line last);
//                  body = editor text (+ CR LF, or CR LF CR LF, when first filed)
//
// Only the index entry knows where a block is: start, body start (end of the header
// block) and body length, all 32-bit. Replacements and moves reorder blocks, so the
// order in the data file need not be the order of the index.
#include "store/MailFile.h"

#include <algorithm>

#include "base/ByteWriter.h"
#include "store/HeaderBlock.h"
#include "store/MessageId.h"

namespace mk {
namespace {

// Texts longer than an index record may hold would make the record, and every record
// after it, unreadable at the next load; they are cut to fit instead.
void FitTextsToRecord(CTOC& entry) {
    auto cut = [](const std::optional<std::string>& text) {
        return std::string_view(*text).substr(0, kMaxTocText);
    };
    if (entry.From() && entry.From()->size() > kMaxTocText)
        entry.SetFrom(cut(entry.From()));
    if (entry.To() && entry.To()->size() > kMaxTocText)
        entry.SetTo(cut(entry.To()));
    if (entry.CC() && entry.CC()->size() > kMaxTocText)
        entry.SetCC(cut(entry.CC()));
    if (entry.Subject() && entry.Subject()->size() > kMaxTocText)
        entry.SetSubject(cut(entry.Subject()));
    if (entry.Date() && entry.Date()->size() > kMaxTocText)
        entry.SetDate(cut(entry.Date()));
    std::vector<std::string> names = entry.Attachments();
    bool cutName = false;
    for (auto& name : names) {
        if (name.size() > kMaxTocText) {
            name.resize(kMaxTocText);
            cutName = true;
        }
    }
    if (cutName)
        entry.SetAttachments(std::move(names));
}

Error NoEntry(int index) {
    return Error{"no entry " + std::to_string(index) + " in the drawer", std::nullopt};
}

}  // namespace

CMailFile::CMailFile(std::string folder, std::string dataName, std::string indexName)
    : m_folder(std::move(folder)) {
    m_paths.data = m_folder + "/" + dataName;
    m_paths.index = m_folder + "/" + indexName;
}

Status CMailFile::Open() {
    MK_TRY(EnsureFolder(m_folder));
    MK_TRY(FinishOrDropSwitch(m_paths));
    MK_TRY(OpenData());
    CloseData();
    MK_TRY(LoadIndex());
    CloseIndex();
    return Ok{};
}

SystemTime CMailFile::Now() const {
    return m_clock ? m_clock() : LocalTimeNow();
}

StepHook CMailFile::Hook() {
    return [this](std::string_view step) {
        if (m_stepHook && !m_stepHook(step)) {
            m_halted = true;
            return false;
        }
        return true;
    };
}

Status CMailFile::OpenData() {
    if (m_data.IsOpen())
        return Ok{};
    MK_TRY(EnsureFolder(m_folder));
    m_data = MK_TRY(DrawerFile::OpenCreating(m_paths.data));
    return Ok{};
}

void CMailFile::CloseData() {
    if (m_dataDepth == 0)
        m_data.Close();
}

Status CMailFile::BeginDataWrite() {
    if (m_dataDepth == 0)
        MK_TRY(OpenData());
    ++m_dataDepth;
    return Ok{};
}

void CMailFile::EndDataWrite() {
    if (m_dataDepth > 0 && --m_dataDepth == 0)
        m_data.Close();
}

Result<std::uint64_t> CMailFile::DataSize() {
    return m_data.Size();
}

Status CMailFile::LoadIndex() {
    MK_TRY(EnsureFolder(m_folder));
    DrawerFile file = MK_TRY(DrawerFile::OpenCreating(m_paths.index));
    const std::vector<std::uint8_t> bytes = MK_TRY(file.ReadAll(kMaxIndexFileSize));
    CTOCArray table;
    m_lastLoad = table.ReadAll(bytes);
    m_toc = std::move(table);
    m_idsCount = -1;
    m_indexEnd = m_lastLoad.endOfRecords;
    m_index = std::move(file);
    return Ok{};
}

void CMailFile::CloseIndex() {
    m_index.Close();
}

Status CMailFile::SaveIndex() {
    const std::vector<std::uint8_t> bytes = m_toc.WriteAll();
    {
        auto written = WriteNewFile(m_paths.NewIndex(), bytes);
        if (!written) {
            (void)RemoveFile(m_paths.NewIndex());
            return written.error();
        }
    }
    const bool wasOpen = m_index.IsOpen();
    m_index.Close();
    Status switched = SwitchToNewIndex(m_paths, Hook());
    if (!switched && m_halted)
        return switched.error();
    if (switched)
        m_indexEnd = bytes.size();
    else
        (void)RemoveFile(m_paths.NewIndex());  // the old index still stands
    if (wasOpen)
        m_index = MK_TRY(DrawerFile::OpenCreating(m_paths.index));
    return switched;
}

Status CMailFile::SaveIndexAndReload() {
    MK_TRY(SaveIndex());
    MK_TRY(LoadIndex());
    CloseIndex();
    return Ok{};
}

Status CMailFile::WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    DrawerFile file = MK_TRY(DrawerFile::CreateTruncated(path));
    MK_TRY(file.WriteAt(0, bytes));
    return file.Sync();
}

Status CMailFile::AppendRecord(const CTOC& entry) {
    ByteWriter writer;
    WriteTocRecord(writer, entry);
    const auto& record = writer.data();

    DrawerFile transient;
    DrawerFile* file = &m_index;
    if (!m_index.IsOpen()) {
        transient = MK_TRY(DrawerFile::OpenCreating(m_paths.index));
        file = &transient;
    }
    // The record goes where the last readable one ends, not at the end of the file: a
    // record cut short by an earlier failure would otherwise swallow it when next read.
    const std::uint64_t at = m_indexEnd;
    auto written = file->WriteAt(at, record);
    if (written)
        written = file->Truncate(at + record.size());
    if (!written) {
        (void)file->Truncate(at);
        return written.error();
    }
    m_toc.AppendEntry(entry, static_cast<std::int64_t>(at));
    m_indexEnd = at + record.size();
    return Ok{};
}

Result<int> CMailFile::AppendBlock(std::string_view header, std::string_view body, CTOC& entry) {
    if (Count() >= kMaxDrawerEntries)
        return Error{"the drawer is full", std::nullopt};
    FitTextsToRecord(entry);
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const std::uint64_t size = MK_TRY(DataSize());
    const std::uint64_t blockSize = header.size() + body.size();
    if (blockSize > kMaxDataFileSize || size > kMaxDataFileSize - blockSize)
        return Error{"the data file would grow past 4 GiB", std::nullopt};

    std::string block;
    block.reserve(blockSize);
    block.append(header).append(body);
    const std::uint64_t start = MK_TRY(m_data.Append(AsBytes(block)));
    entry.SetStart(static_cast<std::uint32_t>(start));
    entry.SetBodyStart(static_cast<std::uint32_t>(start + header.size()));
    entry.SetBodyLength(static_cast<std::uint32_t>(body.size()));
    if (auto recorded = AppendRecord(entry); !recorded) {
        // A block without an entry would only be dead weight; take it back.
        (void)m_data.Truncate(start);
        return recorded.error();
    }
    return Count() - 1;
}

std::string CMailFile::NewMessageId() {
    if (m_idsCount != Count()) {
        m_ids.clear();
        for (int i = 0; i < Count(); ++i)
            m_ids.insert(Entry(i)->MessageId());
    }
    std::string id =
        MakeMessageId(LocalFileTimeNow(), MessageIdRandom(),
                      [this](std::string_view id) { return m_ids.count(std::string(id)) != 0; });
    m_ids.insert(id);
    // Right once the entry is in; when filing fails the count differs and the set is
    // made again next time.
    m_idsCount = Count() + 1;
    return id;
}

Result<int> CMailFile::AppendComposed(std::string_view body, CTOC entry) {
    const std::string header = MakeHeaderBlock(entry);
    std::string text(body);
    text += text.ends_with('\n') ? "\r\n" : "\r\n\r\n";
    entry.SetDate(MakeDateText(Now()));
    entry.SetMessageId(NewMessageId());
    return AppendBlock(header, text, entry);
}

Status CMailFile::ReplaceComposed(std::string_view body, CTOC entry) {
    const int found = m_toc.IndexOfId(entry);
    if (found < 0) {
        auto appended = AppendComposed(body, std::move(entry));
        if (!appended)
            return appended.error();
        return Ok{};
    }
    const std::string header = MakeHeaderBlock(entry);
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const std::uint64_t size = MK_TRY(DataSize());
    // The old block is cut out and everything behind it moves down; the new version
    // goes to the end of what is left.
    const CutPlan plan({ClampedBlock(*Entry(found), size)}, size);
    const std::uint64_t start = plan.KeptBytes();
    const std::uint64_t blockSize = header.size() + body.size();
    if (blockSize > kMaxDataFileSize || start > kMaxDataFileSize - blockSize)
        return Error{"the data file would grow past 4 GiB", std::nullopt};
    entry.SetStart(static_cast<std::uint32_t>(start));
    entry.SetBodyStart(static_cast<std::uint32_t>(start + header.size()));
    entry.SetBodyLength(static_cast<std::uint32_t>(body.size()));
    entry.SetDate(MakeDateText(Now()));

    std::vector<CTOC> entries;
    entries.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        entries.push_back(i == found ? entry : plan.MapEntry(*Entry(i)));
    std::string block;
    block.reserve(blockSize);
    block.append(header).append(body);
    const NewPair pair = MK_TRY(WriteNewPair(plan.Kept(), block, entries));
    return SwitchTo(std::move(entries), pair);
}

Result<BlockSpan> CMailFile::BlockOf(int index) {
    const CTOC* entry = Entry(index);
    if (!entry)
        return NoEntry(index);
    const std::uint64_t size = MK_TRY(DataSize());
    return ClampedBlock(*entry, size);
}

Result<std::string> CMailFile::ReadRange(std::uint64_t from, std::uint64_t to) {
    const auto bytes = MK_TRY(m_data.ReadAt(from, static_cast<std::size_t>(to - from)));
    return std::string(bytes.begin(), bytes.end());
}

Result<std::string> CMailFile::ReadHeader(int index) {
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const BlockSpan block = MK_TRY(BlockOf(index));
    return ReadRange(block.start, block.bodyStart);
}

Result<std::string> CMailFile::ReadBlock(int index) {
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const BlockSpan block = MK_TRY(BlockOf(index));
    return ReadRange(block.start, block.end);
}

Result<std::string> CMailFile::ReadForDisplay(int index, const mime::DisplaySettings& settings) {
    DataWriteScope session(*this);
    MK_TRY(session.Begin());
    const BlockSpan block = MK_TRY(BlockOf(index));
    const std::string header = MK_TRY(ReadRange(block.start, block.bodyStart));
    const std::string body = MK_TRY(ReadRange(block.bodyStart, block.end));
    return mime::PrepareDisplayText(header, body, settings);
}

}  // namespace mk
