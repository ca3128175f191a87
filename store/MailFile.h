// Drawers: CMailFile ties a data file of message blocks (".mkm") to the index file that
// locates them (".mkl") and keeps that index in memory. CRxFile holds received mail,
// CTxFile written and sent mail. The data file layout is described in MailFile.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/Result.h"
#include "base/SystemTime.h"
#include "mime/DisplayText.h"
#include "mime/Parser.h"
#include "store/DrawerBlocks.h"
#include "store/DrawerCommit.h"
#include "store/DrawerFile.h"
#include "store/TocArray.h"

namespace mk {

class CGuestArray;

// The list windows count entries in 16 bits; a drawer never grows past that.
inline constexpr int kMaxDrawerEntries = 32767;

class CMailFile {
  public:
    // Stores the paths only; Open does the work.
    CMailFile(std::string folder, std::string dataName, std::string indexName);
    virtual ~CMailFile() = default;
    CMailFile(const CMailFile&) = delete;
    CMailFile& operator=(const CMailFile&) = delete;

    // Creates the folder and both files when missing, finishes a rebuild that a crash
    // cut off after its switch began or drops one that had not, and loads the index.
    // Afterwards both files exist, are closed, and the table is in memory.
    Status Open();

    const std::string& Folder() const { return m_folder; }
    const std::string& DataPath() const { return m_paths.data; }
    const std::string& IndexPath() const { return m_paths.index; }

    // The data file, open for one operation. BeginDataWrite nests: only the first call
    // opens and only the matching last EndDataWrite closes.
    Status OpenData();
    void CloseData();
    Status BeginDataWrite();
    void EndDataWrite();

    // Reads the index file into a new table and keeps the file open until CloseIndex;
    // while it is open, received mail is appended through it. What the file holds past
    // its last readable record is reported in LastLoad and dropped at the next rewrite.
    Status LoadIndex();
    void CloseIndex();
    bool IndexIsOpen() const { return m_index.IsOpen(); }
    const TocReadReport& LastLoad() const { return m_lastLoad; }
    // Rewrites the index file from the table in list order, replacing it in one step; an
    // index that was open is open again afterwards, on the new file.
    Status SaveIndex();
    Status SaveIndexAndReload();

    CTOCArray& Toc() { return m_toc; }
    const CTOCArray& Toc() const { return m_toc; }
    int Count() const { return m_toc.Count(); }

    // Files a written message: the header block made from the entry, then the body with
    // CR LF added (CR LF CR LF when it does not already end in LF). The entry gets its
    // offsets, the date and a new id; returns its index.
    Result<int> AppendComposed(std::string_view body, CTOC entry);
    // Files a new version of the message with the entry's id: the old block is cut out,
    // the new one (body unchanged) goes to the end, the entry keeps its place and id.
    // Without such an entry the message is appended as by AppendComposed.
    Status ReplaceComposed(std::string_view body, CTOC entry);

    // The header block of entry index.
    Result<std::string> ReadHeader(int index);
    // The body as the editor shows it, charset markers included.
    Result<std::string> ReadForDisplay(int index, const mime::DisplaySettings& settings);
    // The header block and body as stored.
    Result<std::string> ReadBlock(int index);

    // Copies entries first..last, with their blocks, to the end of dest, then saves
    // dest's index. Blocks that lie back to back travel as one run.
    Status CopyEntries(CMailFile& dest, int first, int last);
    // Removes every entry whose mark is non-zero, with its block; one mark per entry.
    Status DeleteMarked(std::span<const std::uint8_t> marks);
    // Removes entries first..last with their blocks; the blocks behind them move down.
    Status CutMessages(int first, int last);
    // Moves the marked entries to the end of dest: dest gains them, this drawer loses
    // them. At every instant each message is complete in at least one of the two.
    Status MoveMarked(CMailFile& dest, std::span<const std::uint8_t> marks);

    // The clock behind the date of written mail; local time unless set.
    void SetClock(std::function<SystemTime()> clock) { m_clock = std::move(clock); }
    // See StepHook: lets tests stop a rebuild after any step, as a crash would.
    void SetStepHook(StepHook hook) { m_stepHook = std::move(hook); }

  protected:
    // A message id no entry of the drawer has. Ids are looked up in a set kept beside
    // the table, so filing does not slow down as the drawer fills; the set follows the
    // entries the drawer adds and removes (ids are not changed behind its back).
    std::string NewMessageId();
    // Appends header and body as one message block and its entry's record; the entry's
    // offsets are set here. On failure neither file keeps any of it.
    Result<int> AppendBlock(std::string_view header, std::string_view body, CTOC& entry);
    SystemTime Now() const;

  private:
    // Where the records of a freshly written index file start, and where they end.
    struct NewPair {
        std::vector<std::int64_t> recordOffsets;
        std::uint64_t indexEnd = 0;
    };

    // The hook as the rebuild steps see it: a stop also halts this object, which then
    // leaves the files exactly as the stop found them.
    StepHook Hook();
    static Status WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes);
    Status AppendRecord(const CTOC& entry);
    Result<std::string> ReadRange(std::uint64_t from, std::uint64_t to);
    Result<std::uint64_t> DataSize();
    const CTOC* Entry(int index) const { return m_toc.EntryAt(index); }
    Result<BlockSpan> BlockOf(int index);
    Status CheckMarks(std::span<const std::uint8_t> marks) const;

    // Writes NewData from runs of the current data file (plus extra bytes at the end)
    // and NewIndex from the entries, both synced. On failure neither is left behind.
    Result<NewPair> WriteNewPair(std::span<const CopyRun> runs, std::string_view extra,
                                 std::span<const CTOC> entries);
    // Switches to the written pair and takes the entries as the new table. When the
    // switch fails, whatever the disk then holds is finished and loaded.
    Status SwitchTo(std::vector<CTOC> entries, const NewPair& pair);
    // Appends the source's entries with their blocks to this drawer and saves the index
    // with the copies added; on failure this drawer is as it was. Steps go to hook.
    Status TakeCopies(CMailFile& source, std::span<const CTOC* const> entries,
                      const StepHook& hook);
    std::vector<const CTOC*> EntriesWhere(std::span<const std::uint8_t> marks, bool marked) const;

    std::string m_folder;
    DrawerPaths m_paths;
    CTOCArray m_toc;
    TocReadReport m_lastLoad;
    DrawerFile m_data;
    DrawerFile m_index;
    std::uint64_t m_indexEnd = 0;  // just past the last record, where the next one goes
    int m_dataDepth = 0;
    bool m_halted = false;  // a step hook stopped an operation; see Hook
    std::unordered_set<std::string> m_ids;
    int m_idsCount = -1;  // the entry count m_ids was made for; -1: make it again
    std::function<SystemTime()> m_clock;
    StepHook m_stepHook;
};

// Holds a drawer's data file open for a scope (BeginDataWrite, then EndDataWrite on
// leaving), inside any outer hold.
class DataWriteScope {
  public:
    explicit DataWriteScope(CMailFile& drawer) : m_drawer(drawer) {}
    ~DataWriteScope() {
        if (m_open)
            m_drawer.EndDataWrite();
    }
    DataWriteScope(const DataWriteScope&) = delete;
    DataWriteScope& operator=(const DataWriteScope&) = delete;
    Status Begin() {
        MK_TRY(m_drawer.BeginDataWrite());
        m_open = true;
        return Ok{};
    }

  private:
    CMailFile& m_drawer;
    bool m_open = false;
};

// What filing received mail needs besides the message: the parser's settings (language,
// attachment notice texts and folder) and the queue visiting pets wait in.
struct ReceiveContext {
    mime::ParserSettings parser;
    CGuestArray* guests = nullptr;
};

class CRxFile : public CMailFile {
  public:
    using CMailFile::CMailFile;

    // Parses a received message and files its decoded header and display text as one
    // block, with an entry made from the header summary. A pet riding in the message
    // that decodes into a pet record joins the guest queue and sets the entry's pet flag.
    // Appends through the open index file when the receiving run holds it open. Returns
    // the new entry's index.
    Result<int> StoreReceived(std::string raw, const ReceiveContext& context);
};

class CTxFile : public CMailFile {
  public:
    using CMailFile::CMailFile;
};

}  // namespace mk
