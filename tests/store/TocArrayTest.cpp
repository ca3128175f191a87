// The table of contents: reading whole index files (old, damaged, cut short), writing
// them back whole, from an entry on, or by appending, replacing by id, and look-ups.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "base/ByteWriter.h"
#include "store/FileEngine.h"
#include "store/TocArray.h"

namespace mk {
namespace {

using Bytes = std::vector<std::uint8_t>;

CTOC Entry(const std::string& id, std::uint32_t start, std::uint32_t headerSize,
           std::uint32_t bodyLength, const std::string& subject = "s") {
    CTOC e;
    e.SetStart(start);
    e.SetBodyStart(start + headerSize);
    e.SetBodyLength(bodyLength);
    e.SetReceivedFlag(1);
    e.SetFrom("from@example.org");
    e.SetSubject(subject);
    e.SetDate("Sun, 5 Mar 2000 09:05:03");
    e.SetMessageId(id);
    return e;
}

Bytes Records(const std::vector<CTOC>& entries) {
    ByteWriter w;
    for (const CTOC& e : entries)
        WriteTocRecord(w, e);
    return w.take();
}

// An old-format record: the current layout up to the priority, then the trailer.
Bytes OldRecord(const std::string& subject) {
    ByteWriter w;
    w.text("SsS0");
    w.u32le(0);
    w.u32le(0);
    w.u32le(10);
    w.u32le(21);  // body length one too high
    for (int i = 0; i < 4; ++i)
        w.u8(0);
    for (const char* t : {"a", "b", ""})  // From, To, CC
        w.cstr(t);
    w.cstr(subject);
    w.cstr("");  // Date
    w.u8(2);  // priority three too low
    w.text("EeE0");
    return w.take();
}

std::vector<std::string> Ids(const CTOCArray& toc) {
    std::vector<std::string> ids;
    for (int i = 0; i < toc.Count(); ++i)
        ids.push_back(toc.EntryAt(i)->MessageId());
    return ids;
}

TEST(TocArray, EmptyFileGivesAnEmptyTable) {
    CTOCArray toc;
    const TocReadReport report = toc.ReadAll(Bytes{});
    EXPECT_EQ(toc.Count(), 0);
    EXPECT_EQ(toc.EntryAt(0), nullptr);
    EXPECT_EQ(toc.EntryAt(-1), nullptr);
    EXPECT_FALSE(report.droppedTail);
    EXPECT_TRUE(toc.WriteAll().empty());
}

// Cutting a file of three records at every length keeps exactly the records that were
// whole (a missing trailer does not count) and rewrites them unchanged.
TEST(TocArray, FileCutAnywhereKeepsTheWholeRecordsBeforeTheCut) {
    const std::vector<CTOC> entries = {Entry("1.0", 0, 40, 100), Entry("1.1", 140, 30, 7),
                                       Entry("1.2", 177, 50, 3)};
    const Bytes file = Records(entries);
    std::vector<std::size_t> ends;  // where each record's fields end (before the trailer)
    std::size_t pos = 0;
    for (const CTOC& e : entries) {
        pos += 8 + e.RecordLength();
        ends.push_back(pos);
        pos += 4;
    }
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        SCOPED_TRACE(cut);
        CTOCArray toc;
        const TocReadReport report = toc.ReadAll(std::span(file.data(), cut));
        std::size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        ASSERT_EQ(toc.Count(), static_cast<int>(whole));
        const std::vector<CTOC> kept(entries.begin(), entries.begin() + static_cast<long>(whole));
        EXPECT_EQ(toc.WriteAll(), Records(kept));
        // Reading stops cleanly after a record or inside its trailer, else drops a tail.
        const bool clean = whole == 0 ? cut == 0 : cut <= ends[whole - 1] + 4;
        EXPECT_EQ(report.droppedTail.has_value(), !clean);
    }
}

TEST(TocArray, RecordOffsetsAreWhereEachScanBegan) {
    Bytes file = Records({Entry("1.0", 0, 1, 1)});
    const std::size_t second = file.size();
    file.insert(file.end(), {'j', 'u', 'n', 'k'});  // skipped, but part of the next record
    const Bytes more = Records({Entry("1.1", 2, 1, 1)});
    file.insert(file.end(), more.begin(), more.end());
    CTOCArray toc;
    toc.ReadAll(file);
    ASSERT_EQ(toc.Count(), 2);
    EXPECT_EQ(toc.RecordOffsetAt(0), 0);
    EXPECT_EQ(toc.RecordOffsetAt(1), static_cast<std::int64_t>(second));
    EXPECT_EQ(toc.EndOfRecords(), static_cast<std::int64_t>(file.size()));
}

TEST(TocArray, OldRecordsGetFreshIdsUnlikeEveryOther) {
    Bytes file = OldRecord("first");
    const Bytes current = Records({Entry("1.0", 0, 1, 1)});
    file.insert(file.end(), current.begin(), current.end());
    for (int i = 0; i < 50; ++i) {
        const Bytes old = OldRecord("old " + std::to_string(i));
        file.insert(file.end(), old.begin(), old.end());
    }
    CTOCArray toc;
    toc.ReadAll(file);
    ASSERT_EQ(toc.Count(), 52);
    const CTOC& first = *toc.EntryAt(0);
    EXPECT_EQ(first.BodyLength(), 20u);
    EXPECT_EQ(first.Priority(), 5);
    EXPECT_EQ(first.Format(), TocFormat::kOld);
    const auto ids = Ids(toc);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const auto& id : ids)
        EXPECT_NE(id.find('.'), std::string::npos) << id;

    // Written back, the old records are current records carrying their new ids.
    const Bytes rewritten = toc.WriteAll();
    CTOCArray again;
    again.ReadAll(rewritten);
    EXPECT_EQ(Ids(again), ids);
    EXPECT_EQ(again.EntryAt(0)->Format(), TocFormat::kCurrent);
    EXPECT_EQ(again.EntryAt(0)->BodyLength(), 20u);
}

TEST(TocArray, ReplaceByIdMovesTheBlocksAfterTheCutOne) {
    CTOCArray toc;
    toc.AppendEntry(Entry("a", 0, 40, 60), 0);      // block 0..100
    toc.AppendEntry(Entry("b", 100, 50, 100), 10);  // block 100..250, replaced
    toc.AppendEntry(Entry("c", 250, 10, 40), 20);   // block 250..300
    toc.AppendEntry(Entry("d", 50, 0, 5), 30);      // body start not after start: size 0

    CTOC replacement = Entry("b", 150, 20, 30, "new");
    EXPECT_EQ(toc.ReplaceById(replacement, 99), 1);
    EXPECT_EQ(toc.EntryAt(0)->Start(), 0u);
    EXPECT_EQ(*toc.EntryAt(1), replacement);
    EXPECT_EQ(toc.RecordOffsetAt(1), 99);
    EXPECT_EQ(toc.EntryAt(2)->Start(), 100u);
    EXPECT_EQ(toc.EntryAt(2)->BodyStart(), 110u);
    EXPECT_EQ(toc.EntryAt(3)->Start(), 50u);

    const Bytes before = toc.WriteAll();
    EXPECT_EQ(toc.ReplaceById(Entry("zz", 0, 1, 1), 5), -1);
    EXPECT_EQ(toc.WriteAll(), before);
}

TEST(TocArray, LookUpsFindTheFirstEntryWithTheId) {
    CTOCArray toc;
    toc.AppendEntry(Entry("x", 0, 1, 1, "one"), 0);
    toc.AppendEntry(Entry("y", 0, 1, 1, "two"), 0);
    toc.AppendEntry(Entry("x", 0, 1, 1, "three"), 0);
    EXPECT_EQ(toc.IndexOfId(Entry("x", 0, 0, 0)), 0);
    EXPECT_EQ(toc.IndexOfId("y"), 1);
    EXPECT_EQ(toc.IndexOfId("x "), -1);  // same bytes and same length
    EXPECT_EQ(toc.IndexOfId(""), -1);
    ASSERT_NE(toc.FindById("x"), nullptr);
    EXPECT_EQ(toc.FindById("x")->Subject(), "one");
    EXPECT_EQ(toc.FindById("nope"), nullptr);

    const std::string id = toc.NewMessageId();
    EXPECT_EQ(toc.IndexOfId(id), -1);
}

class TocArrayFile : public test::TempFolder {};

// The drawer's append: the record goes where the records read end, so a record cut
// short at the end of the file does not swallow it on the next load.
TEST_F(TocArrayFile, AppendAfterACutRecordIsReadBack) {
    const std::string path = PathOf("In-box.mkl");
    Bytes file = Records({Entry("1.0", 0, 10, 10), Entry("1.1", 20, 10, 10)});
    const Bytes cut = Records({Entry("1.2", 40, 10, 10)});
    file.insert(file.end(), cut.begin(), cut.begin() + 30);
    Put(path, file);

    auto stream = CFileEngin::Open(path);
    ASSERT_TRUE(stream);
    CTOCArray toc;
    auto report = toc.ReadAll(**stream);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->droppedTail);
    ASSERT_EQ(toc.Count(), 2);
    auto index = toc.AppendRecord(**stream, Entry("2.0", 40, 5, 5, "new"));
    ASSERT_TRUE(index) << index.error().Describe();
    EXPECT_EQ(*index, 2);
    auto second = toc.AppendRecord(**stream, Entry("2.1", 50, 5, 5, "newer"));
    ASSERT_TRUE(second);
    stream->reset();

    CTOCArray reread;
    reread.ReadAll(Get(path));
    EXPECT_EQ(Ids(reread), (std::vector<std::string>{"1.0", "1.1", "2.0", "2.1"}));
}

TEST_F(TocArrayFile, WriteFromRewritesTheTailAndKeepsOffsets) {
    const std::string path = PathOf("Out-box.mkl");
    std::vector<CTOC> entries = {Entry("1", 0, 1, 1), Entry("2", 2, 1, 1), Entry("3", 4, 1, 1)};
    Put(path, Records(entries));
    auto stream = CFileEngin::Open(path);
    ASSERT_TRUE(stream);
    CTOCArray toc;
    ASSERT_TRUE(toc.ReadAll(**stream));

    // A longer subject in entry 1 moves entry 2's record; both are rewritten.
    toc.EntryAt(1)->SetSubject("a much longer subject than before");
    ASSERT_TRUE(toc.WriteFrom(**stream, 1));
    for (int outside : {3, 7, -1})
        ASSERT_TRUE(toc.WriteFrom(**stream, outside));  // nothing
    toc.EntryAt(2)->SetState(1);
    ASSERT_TRUE(toc.WriteFrom(**stream, 2));  // at its new offset
    stream->reset();

    entries[1].SetSubject("a much longer subject than before");
    entries[2].SetState(1);
    EXPECT_EQ(Get(path), Records(entries));
}

TEST_F(TocArrayFile, SaveIndexFileReplacesWholeOrReportsAndKeepsTheOld) {
    const std::string path = PathOf("Pink.mkl");
    const Bytes old = Records({Entry("old", 0, 1, 1)});
    Put(path, old);
    CTOCArray toc;
    toc.AppendEntry(Entry("1", 0, 1, 1), 0);
    toc.AppendEntry(Entry("2", 2, 1, 1), 0);

    // The file beside the index cannot be made: the old index stays, and it is an error.
    std::filesystem::create_directory(path + ".part");
    EXPECT_FALSE(toc.SaveIndexFile(path));
    EXPECT_EQ(Get(path), old);
    std::filesystem::remove(path + ".part");

    ASSERT_TRUE(toc.SaveIndexFile(path));
    EXPECT_EQ(Get(path), toc.WriteAll());
    EXPECT_EQ(toc.RecordOffsetAt(1),
              static_cast<std::int64_t>(8 + 4 + toc.EntryAt(0)->RecordLength()));
}

TEST_F(TocArrayFile, RewriteConvertsOldRecordsAndDropsTheCutTail) {
    const std::string path = PathOf("Black.mkl");
    Bytes file = OldRecord("old");
    const Bytes current = Records({Entry("1.0", 0, 1, 1)});
    file.insert(file.end(), current.begin(), current.end());
    file.insert(file.end(), current.begin(), current.begin() + 20);
    Put(path, file);

    auto report = RewriteIndexFile(path);
    ASSERT_TRUE(report) << report.error().Describe();
    EXPECT_EQ(report->records, 2u);
    EXPECT_EQ(report->converted, 1u);
    EXPECT_TRUE(report->droppedTail);

    CTOCArray toc;
    const TocReadReport again = toc.ReadAll(Get(path));
    EXPECT_FALSE(again.droppedTail);
    EXPECT_EQ(again.converted, 0u);
    ASSERT_EQ(toc.Count(), 2);
    EXPECT_EQ(*toc.EntryAt(0)->Subject(), "old");
    EXPECT_FALSE(toc.EntryAt(0)->MessageId().empty());
    EXPECT_EQ(toc.EntryAt(1)->MessageId(), "1.0");
    EXPECT_EQ(Get(path), toc.WriteAll());

    EXPECT_FALSE(RewriteIndexFile(PathOf("missing.mkl")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing.mkl")));
}

}  // namespace
}  // namespace mk
