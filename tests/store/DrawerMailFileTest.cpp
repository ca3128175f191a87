// Drawers: filing written mail, replacing it, cutting, deleting, copying and moving
// messages, and the header block and date text of written mail.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "DrawerFixture.h"
#include "store/DrawerSet.h"
#include "store/HeaderBlock.h"

namespace mk::test {
namespace {

using Marks = std::vector<std::uint8_t>;

// Header length plus body length. For a block starting at 100 with its body at 140 and a body
// length of 5, the size is 45. BodyStart below Start would wrap, since the arithmetic is unsigned.
std::uint32_t BlockSize(const CTOC& e) {
    return e.BodyStart() - e.Start() + e.BodyLength();
}

TEST_F(DrawerTest, NewDrawerCreatesItsFolderAndTwoEmptyFiles) {
    // The folder given here does not exist yet, so Open must create it as well as both files.
    CTxFile drawer(PathOf("Out-box"), "Out-box.mkm", "Out-box.mkl");
    ASSERT_TRUE(drawer.Open().ok());
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Out-box")));
    EXPECT_EQ(std::filesystem::file_size(PathOf("Out-box/Out-box.mkm")), 0u);
    EXPECT_EQ(std::filesystem::file_size(PathOf("Out-box/Out-box.mkl")), 0u);
    EXPECT_EQ(drawer.Count(), 0);
    // Open alone leaves the index file closed; only LoadIndex keeps it open.
    EXPECT_FALSE(drawer.IndexIsOpen());
}

TEST_F(DrawerTest, DrawerSetOpensFourteenDrawersInTheirFolders) {
    auto set = DrawerSet::Open(PathOf(""));
    ASSERT_TRUE(set.ok()) << set.error().Describe();
    std::set<std::string> files;
    for (const char* folder : {"Out-box", "In-box"})
        for (const auto& f : std::filesystem::directory_iterator(PathOf(folder)))
            files.insert(std::string(folder) + "/" + f.path().filename().string());
    // Two files for each of fourteen drawers, split between the two folders.
    EXPECT_EQ(files.size(), 28u);
    for (const char* name : {"Out-box/Out-box.mkm", "Out-box/Pink.mkl", "In-box/In-box.mkl",
                             "In-box/Magenda.mkm", "In-box/Brown.mkl", "In-box/Yellow.mkm"})
        EXPECT_TRUE(files.count(name)) << name;
    // Paths are the drawer's folder, a slash and the file name.
    EXPECT_EQ((*set)->InBox().DataPath(), PathOf("In-box") + "/In-box.mkm");
    EXPECT_EQ((*set)->OutBox().IndexPath(), PathOf("Out-box") + "/Out-box.mkl");
}

// The exact block a written message becomes: header lines with bare LF, the body with
// the line ends filing adds.
TEST_F(DrawerTest, AppendComposedStoresHeaderBlockAndBody) {
    struct Row {
        const char* name;
        const char* body;
        int priority;
        bool cc;
        const char* block;
    };
    const Row rows[] = {
        {"body ending in LF gains CR LF", "hi\n", 1, true,
         "X-Priority: 1\nTo: t\nFrom: f\nSubject: s\nCC: \n\nhi\n\r\n"},
        {"other bodies gain CR LF CR LF", "hi", 5, true,
         "X-Priority: 5\nTo: t\nFrom: f\nSubject: s\nCC: \n\nhi\r\n\r\n"},
        {"normal priority has an empty value", "", 3, true,
         "X-Priority: \nTo: t\nFrom: f\nSubject: s\nCC: \n\n\r\n\r\n"},
        {"no CC text, no CC line", "x\r\n", 2, false,
         "X-Priority: 2\nTo: t\nFrom: f\nSubject: s\n\nx\r\n\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto drawer = OpenDrawer(row.name);
        CTOC e;
        e.SetTo("t");
        e.SetFrom("f");
        e.SetSubject("s");
        if (row.cc)
            e.SetCC("");
        e.SetPriority(static_cast<std::uint8_t>(row.priority));
        // A first message makes the new one land at index 1 and at a nonzero offset, and gives a
        // second id to compare against.
        ASSERT_TRUE(drawer->AppendComposed("old", Written("old")).ok());
        const std::uint32_t before =
            static_cast<std::uint32_t>(Text(std::string(row.name) + ".mkm").size());
        auto index = drawer->AppendComposed(row.body, e);
        ASSERT_TRUE(index.ok()) << index.error().Describe();
        ASSERT_EQ(*index, 1);

        const std::string data = Text(std::string(row.name) + ".mkm");
        EXPECT_EQ(data.substr(before), row.block);
        const CTOC& stored = *drawer->Toc().EntryAt(1);
        const std::string block = row.block;
        // The first blank line ends the header. For the row without CC, the header is 14+6+8+11+1
        // = 40 bytes, so the expected body start is before+40 and the body length is 5.
        const std::size_t header = block.find("\n\n") + 2;
        EXPECT_EQ(stored.Start(), before);
        EXPECT_EQ(stored.BodyStart(), before + header);
        EXPECT_EQ(stored.BodyLength(), block.size() - header);
        // From the fixture clock. The rows of DrawerDateText show the fields as year, month,
        // weekday, day, hour, minute and second, with weekday 0 read as Sun.
        EXPECT_EQ(stored.Date(), "Sun, 5 Mar 2000 09:05:03");
        EXPECT_FALSE(stored.MessageId().empty());
        EXPECT_NE(stored.MessageId(), drawer->Toc().EntryAt(0)->MessageId());

        // The index on disk says the same.
        auto again = OpenDrawer(row.name);
        ASSERT_EQ(again->Count(), 2);
        const CTOC& reread = *again->Toc().EntryAt(1);
        EXPECT_EQ(reread.Start(), stored.Start());
        EXPECT_EQ(reread.BodyStart(), stored.BodyStart());
        EXPECT_EQ(reread.BodyLength(), stored.BodyLength());
        EXPECT_EQ(reread.MessageId(), stored.MessageId());
        EXPECT_EQ(*again->ReadHeader(1), block.substr(0, header));
    }
}

// Hundreds of messages filed within one second draw from the same 65,536 ids: clashes
// are certain and must be drawn again, across reloads and rebuilds too.
TEST_F(DrawerTest, IdsStayUniqueAcrossReloadsAndRebuilds) {
    auto drawer = OpenDrawer("box");
    // 400 messages, less 2 deleted, then 400 more, then 400 after reloading, give 1198. The fixed
    // clock puts them all in one second.
    std::vector<std::string> subjects(400, "s");
    Fill(*drawer, subjects);
    Marks marks(400, 0);
    marks[7] = marks[300] = 1;
    ASSERT_TRUE(drawer->DeleteMarked(marks).ok());
    Fill(*drawer, subjects);
    // A fresh object loaded from disk must still avoid every id already stored in the index.
    drawer = OpenDrawer("box");
    Fill(*drawer, subjects);
    std::set<std::string> ids;
    for (int i = 0; i < drawer->Count(); ++i)
        ids.insert(drawer->Toc().EntryAt(i)->MessageId());
    EXPECT_EQ(ids.size(), 1198u);
}

TEST(DrawerDateText, DayMonthAndTimeFields) {
    struct Row {
        SystemTime time;
        const char* text;
    };
    const Row rows[] = {
        {{2000, 3, 0, 5, 9, 5, 3, 0}, "Sun, 5 Mar 2000 09:05:03"},
        {{1999, 12, 6, 31, 23, 59, 59, 0}, "Sat, 31 Dec 1999 23:59:59"},
        {{2026, 1, 1, 12, 0, 0, 0, 0}, "Mon, 12 Jan 2026 00:00:00"},
        // Out-of-range fields still give a well-formed text.
        {{2026, 13, 9, 1, 0, 0, 0, 0}, "Sat, 1 Dec 2026 00:00:00"},
        {{2026, 0, 0, 1, 0, 0, 0, 0}, "Sun, 1 Jan 2026 00:00:00"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MakeDateText(row.time), row.text);
}

// Replacing a message that is not last: its block goes to the end, every block behind
// it moves down by its old size, and the entry keeps its place and its id.
TEST_F(DrawerTest, ReplaceMovesTheBlockToTheEndAndShiftsTheOnesBehind) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"a", "b", "c", "d"});
    const CTOC a = *drawer->Toc().EntryAt(0);
    const CTOC b = *drawer->Toc().EntryAt(1);
    const CTOC c = *drawer->Toc().EntryAt(2);
    const CTOC d = *drawer->Toc().EntryAt(3);
    const auto blocks = Blocks(*drawer);

    // A copy of b's entry keeps b's id, which is what ReplaceComposed uses to find the entry to
    // replace.
    CTOC update = b;
    update.SetSubject("b2");
    // A new clock so the replaced entry's date shows that it was stamped again.
    drawer->SetClock([] { return SystemTime{2001, 4, 1, 2, 3, 4, 5, 0}; });
    ASSERT_TRUE(drawer->ReplaceComposed("new body\r\n", update).ok());

    ASSERT_EQ(drawer->Count(), 4);
    EXPECT_EQ(Subjects(*drawer), (std::vector<std::string>{"a", "b2", "c", "d"}));
    const CTOC& nb = *drawer->Toc().EntryAt(1);
    EXPECT_EQ(nb.MessageId(), b.MessageId());
    EXPECT_EQ(nb.Date(), "Mon, 2 Apr 2001 03:04:05");
    EXPECT_EQ(drawer->Toc().EntryAt(0)->Start(), a.Start());
    // c and d lose exactly b's old block size, and a, which lies before b, does not move.
    EXPECT_EQ(drawer->Toc().EntryAt(2)->Start(), c.Start() - BlockSize(b));
    EXPECT_EQ(drawer->Toc().EntryAt(2)->BodyStart(), c.BodyStart() - BlockSize(b));
    EXPECT_EQ(drawer->Toc().EntryAt(3)->Start(), d.Start() - BlockSize(b));
    // The replacement body keeps its own line ends; unlike an append, nothing is added.
    const std::string newBlock =
        "X-Priority: \nTo: to@example.org\nFrom: me@example.org\n"
        "Subject: b2\nCC: \n\nnew body\r\n";
    EXPECT_EQ(nb.Start(), BlockSize(a) + BlockSize(c) + BlockSize(d));
    // The file order is now a, c, d, b2, while the list order is still a, b2, c, d.
    EXPECT_EQ(Text("box.mkm"), blocks[0] + blocks[2] + blocks[3] + newBlock);

    auto reopened = OpenDrawer("box");
    EXPECT_EQ(Contents(*reopened), Contents(*drawer));
}

TEST_F(DrawerTest, ReplaceOfAnUnknownIdAppends) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"a"});
    CTOC stray = Written("stray");
    // An id that no entry holds, so nothing is found to replace.
    stray.SetMessageId("777.0");
    ASSERT_TRUE(drawer->ReplaceComposed("text", stray).ok());
    ASSERT_EQ(drawer->Count(), 2);
    EXPECT_EQ(drawer->Toc().EntryAt(1)->Subject(), "stray");
    // The appended entry gets a freshly drawn id rather than the stray one.
    EXPECT_NE(drawer->Toc().EntryAt(1)->MessageId(), "777.0");
    // Appending adds the line ends that a replacement would not.
    EXPECT_TRUE(Blocks(*drawer)[1].ends_with("text\r\n\r\n"));
}

TEST_F(DrawerTest, DeletingFirstAndThirdOfThreeLeavesTheSecondAtOffsetZero) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"a", "b", "c"});
    const std::string second = Blocks(*drawer)[1];
    ASSERT_TRUE(drawer->DeleteMarked(Marks{1, 0, 1}).ok());

    // The data file must be exactly the kept block, with the bytes before and after it gone.
    EXPECT_EQ(Text("box.mkm"), second);
    ASSERT_EQ(drawer->Count(), 1);
    EXPECT_EQ(drawer->Toc().EntryAt(0)->Start(), 0u);
    auto reopened = OpenDrawer("box");
    ASSERT_EQ(reopened->Count(), 1);
    EXPECT_EQ(reopened->Toc().EntryAt(0)->Start(), 0u);
    EXPECT_EQ(Blocks(*reopened), std::vector<std::string>{second});
}

TEST_F(DrawerTest, DeletingKeepsTheOthersInListOrderAndIsANoOpWithoutMarks) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"a", "b", "c", "d", "e"});
    const auto before = Contents(*drawer);
    // All-zero marks must leave both contents and files as they were.
    ASSERT_TRUE(drawer->DeleteMarked(Marks{0, 0, 0, 0, 0}).ok());
    EXPECT_EQ(Contents(*drawer), before);

    // Removes b, c and e, leaving a and d back to back.
    ASSERT_TRUE(drawer->DeleteMarked(Marks{0, 1, 1, 0, 1}).ok());
    EXPECT_EQ(Contents(*drawer), (std::vector<std::string>{before[0], before[3]}));
    EXPECT_EQ(Text("box.mkm"), Blocks(*drawer)[0] + Blocks(*drawer)[1]);

    ASSERT_TRUE(drawer->DeleteMarked(Marks{1, 1}).ok());
    EXPECT_EQ(drawer->Count(), 0);
    EXPECT_EQ(Text("box.mkm"), "");
    // Emptying the drawer also leaves the index file at zero bytes.
    EXPECT_EQ(Text("box.mkl"), "");
}

TEST_F(DrawerTest, CutRemovesEntriesAndTheirBlocks) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"a", "b", "c", "d"});
    const auto before = Contents(*drawer);
    // The range is inclusive: 1 to 2 removes b and c, and 4 entries become 2.
    ASSERT_TRUE(drawer->CutMessages(1, 2).ok());
    EXPECT_EQ(Contents(*drawer), (std::vector<std::string>{before[0], before[3]}));
    EXPECT_EQ(Text("box.mkm"), Blocks(*drawer)[0] + Blocks(*drawer)[1]);
    EXPECT_EQ(Contents(*OpenDrawer("box")), Contents(*drawer));
}

// Moving the first and third of three: two runs, rebased behind what the destination
// already holds; the source keeps the second at offset 0.
TEST_F(DrawerTest, MovingTwoNonAdjacentMessagesCopiesTwoRuns) {
    auto source = OpenDrawer("source");
    auto dest = OpenDrawer("dest");
    Fill(*source, {"a", "b", "c"});
    Fill(*dest, {"x"});
    const auto blocks = Blocks(*source);
    const std::string x = Blocks(*dest)[0];
    const CTOC a = *source->Toc().EntryAt(0);

    ASSERT_TRUE(source->MoveMarked(*dest, Marks{1, 0, 1}).ok());

    EXPECT_EQ(Text("dest.mkm"), x + blocks[0] + blocks[2]);
    ASSERT_EQ(dest->Count(), 3);
    EXPECT_EQ(Subjects(*dest), (std::vector<std::string>{"x", "a", "c"}));
    const CTOC& movedA = *dest->Toc().EntryAt(1);
    EXPECT_EQ(movedA.Start(), x.size());
    // The entry is rebased onto the dest's end while its header length stays the same.
    EXPECT_EQ(movedA.BodyStart(), x.size() + (a.BodyStart() - a.Start()));
    EXPECT_EQ(movedA.MessageId(), a.MessageId());
    EXPECT_EQ(dest->Toc().EntryAt(2)->Start(), x.size() + blocks[0].size());
    EXPECT_EQ(Text("source.mkm"), blocks[1]);
    EXPECT_EQ(Subjects(*source), std::vector<std::string>{"b"});

    EXPECT_EQ(Contents(*OpenDrawer("dest")), Contents(*dest));
    EXPECT_EQ(Contents(*OpenDrawer("source")), Contents(*source));
}

// After a replacement the blocks lie b, c, a': copying all three must split the runs
// where blocks are not back to back, or the destination gets the wrong bytes.
TEST_F(DrawerTest, CopyingReorderedBlocksSplitsRuns) {
    auto source = OpenDrawer("source");
    auto dest = OpenDrawer("dest");
    Fill(*source, {"a", "b", "c"});
    CTOC update = *source->Toc().EntryAt(0);
    // After this the file holds b, c, a' while the list reads a', b, c.
    ASSERT_TRUE(source->ReplaceComposed("a again\r\n", update).ok());
    const auto expected = Contents(*source);

    ASSERT_TRUE(source->CopyEntries(*dest, 0, 2).ok());
    EXPECT_EQ(Contents(*dest), expected);
    EXPECT_EQ(Contents(*OpenDrawer("dest")), expected);
    const auto blocks = Blocks(*source);
    // The dest file is written in list order, not in source file order.
    EXPECT_EQ(Text("dest.mkm"), blocks[0] + blocks[1] + blocks[2]);
    // The source is untouched by a copy.
    EXPECT_EQ(Contents(*source), expected);

    // A single copy appends behind what the dest already holds and does not replace the earlier
    // copy of b.
    ASSERT_TRUE(source->CopyEntries(*dest, 1, 1).ok());
    EXPECT_EQ(Subjects(*dest), (std::vector<std::string>{"a", "b", "c", "b"}));
    EXPECT_EQ(Blocks(*dest)[3], blocks[1]);
}

TEST_F(DrawerTest, RefusedRequestsChangeNothing) {
    auto drawer = OpenDrawer("box");
    auto other = OpenDrawer("other");
    Fill(*drawer, {"a", "b"});
    const auto before = Contents(*drawer);
    // Marks must number exactly Count, so one flag or three flags for two entries are both
    // refused.
    EXPECT_FALSE(drawer->DeleteMarked(Marks{1}).ok());
    EXPECT_FALSE(drawer->DeleteMarked(Marks{1, 0, 0}).ok());
    // Refused: a range past the last entry, and an end before the start.
    EXPECT_FALSE(drawer->CutMessages(1, 2).ok());
    EXPECT_FALSE(drawer->CutMessages(1, 0).ok());
    EXPECT_FALSE(drawer->CopyEntries(*other, -1, 0).ok());
    // Copying or moving a drawer into itself is refused.
    EXPECT_FALSE(drawer->CopyEntries(*drawer, 0, 1).ok());
    EXPECT_FALSE(drawer->MoveMarked(*drawer, Marks{1, 1}).ok());
    EXPECT_FALSE(drawer->ReadHeader(2).ok());
    EXPECT_FALSE(drawer->ReadForDisplay(-1, {}).ok());
    EXPECT_EQ(Contents(*drawer), before);
    EXPECT_EQ(other->Count(), 0);
}

// A drawer whose index stays open (the In-box while mail comes in) keeps appending to
// the live file across every kind of rewrite of that file.
TEST_F(DrawerTest, HeldIndexSurvivesARewrite) {
    auto drawer = OpenDrawer("box");
    // Keeps the index file open until CloseIndex.
    ASSERT_TRUE(drawer->LoadIndex().ok());
    Fill(*drawer, {"a", "b"});
    // The state is changed in memory and then saved, so later rebuilds must carry kSent through.
    drawer->Toc().EntryAt(0)->SetState(TocState::kSent);
    ASSERT_TRUE(drawer->SaveIndex().ok());
    EXPECT_TRUE(drawer->IndexIsOpen());
    Fill(*drawer, {"c", "d"});
    // Rebuilds and copies in replace the index file as well.
    ASSERT_TRUE(drawer->DeleteMarked(Marks{0, 1, 0, 0}).ok());
    EXPECT_TRUE(drawer->IndexIsOpen());
    Fill(*drawer, {"e"});
    auto other = OpenDrawer("other");
    Fill(*other, {"f"});
    ASSERT_TRUE(other->CopyEntries(*drawer, 0, 0).ok());
    EXPECT_TRUE(drawer->IndexIsOpen());
    Fill(*drawer, {"g"});
    // Closed before reopening, so the new object reads the finished file.
    drawer->CloseIndex();

    auto reopened = OpenDrawer("box");
    EXPECT_EQ(Subjects(*reopened), (std::vector<std::string>{"a", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(reopened->Toc().EntryAt(0)->State(), TocState::kSent);
    EXPECT_EQ(Contents(*reopened), Contents(*drawer));
}

TEST_F(DrawerTest, SortedOrderBecomesTheDrawersOrderWhenSaved) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"b", "c", "a"});
    const auto blocks = Blocks(*drawer);
    // b, c, a sort to c, b, a, so the kept blocks must follow the original indexes 1, 0, 2.
    drawer->Toc().SortBy(1);  // subject, descending first
    ASSERT_TRUE(drawer->SaveIndexAndReload().ok());
    EXPECT_EQ(Subjects(*OpenDrawer("box")), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(Blocks(*drawer), (std::vector<std::string>{blocks[1], blocks[0], blocks[2]}));
}

}  // namespace
}  // namespace mk::test
