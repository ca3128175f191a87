// Drawers whose index does not match their data file: offsets and lengths past the end,
// body starts below starts, records cut short. Nothing crashes; what the data file has
// of a message is read and kept, and every rebuilt drawer is consistent.
#include <gtest/gtest.h>

#include "DrawerFixture.h"
#include "base/ByteWriter.h"

namespace mk::test {
namespace {

using Marks = std::vector<std::uint8_t>;

const std::string kData = "0123456789ABCDEFGHIJ";

struct Row {
    const char* name;
    std::uint32_t start;
    std::uint32_t bodyStart;
    std::uint32_t bodyLength;
    const char* header;
    const char* body;
};
const Row kRows[] = {
    {"inside the file", 0, 5, 5, "01234", "56789"},
    {"body running past the end", 10, 15, 100, "ABCDE", "FGHIJ"},
    {"body starting past the end", 15, 30, 5, "FGHIJ", ""},
    {"start past the end", 40, 45, 5, "", ""},
    {"body start below the start", 10, 5, 3, "", ""},
    {"offsets at the top of the range", 0xFFFFFFF0u, 0xFFFFFFFFu, 0xFFFFFFFFu, "", ""},
    {"length that wraps 32 bits", 2, 4, 0xFFFFFFFFu, "23", "456789ABCDEFGHIJ"},
};

class DrawerHostileTest : public DrawerTest {
  protected:
    void SetUp() override {
        DrawerTest::SetUp();
        ByteWriter index;
        for (const Row& row : kRows) {
            CTOC e;
            e.SetStart(row.start);
            e.SetBodyStart(row.bodyStart);
            e.SetBodyLength(row.bodyLength);
            e.SetSubject(row.name);
            e.SetMessageId(row.name);
            WriteTocRecord(index, e);
        }
        Put(PathOf("bad.mkm"), Bytes(kData));
        Put(PathOf("bad.mkl"), index.take());
        drawer = OpenDrawer("bad");
        ASSERT_EQ(drawer->Count(), static_cast<int>(std::size(kRows)));
    }

    // Every entry's block lies inside the data file.
    void ExpectConsistent(CMailFile& d) {
        const auto size = Text(d.DataPath().substr(d.DataPath().rfind('/') + 1)).size();
        for (int i = 0; i < d.Count(); ++i) {
            const CTOC& e = *d.Toc().EntryAt(i);
            SCOPED_TRACE(e.Subject().value_or(""));
            EXPECT_LE(e.Start(), e.BodyStart());
            EXPECT_LE(std::uint64_t{e.BodyStart()} + e.BodyLength(), size);
        }
    }

    std::unique_ptr<CTxFile> drawer;
};

TEST_F(DrawerHostileTest, ReadsGiveWhatTheFileHasOfEachMessage) {
    for (int i = 0; i < drawer->Count(); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.name);
        auto header = drawer->ReadHeader(i);
        auto block = drawer->ReadBlock(i);
        ASSERT_TRUE(header.ok() && block.ok());
        EXPECT_EQ(*header, row.header);
        EXPECT_EQ(*block, std::string(row.header) + row.body);
        EXPECT_TRUE(drawer->ReadForDisplay(i, {}).ok());
    }
}

TEST_F(DrawerHostileTest, RebuildsKeepWhatCanBeReadAndComeOutConsistent) {
    auto dest = OpenDrawer("dest");
    Fill(*dest, {"x"});
    ASSERT_TRUE(drawer->CopyEntries(*dest, 0, drawer->Count() - 1).ok());
    ExpectConsistent(*dest);
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        EXPECT_EQ(Blocks(*dest)[i + 1], std::string(kRows[i].header) + kRows[i].body);

    const auto before = Blocks(*drawer);
    ASSERT_TRUE(drawer->DeleteMarked(Marks{1, 0, 0, 0, 0, 0, 0}).ok());
    ExpectConsistent(*drawer);
    EXPECT_EQ(Blocks(*drawer), std::vector<std::string>(before.begin() + 1, before.end()));

    ASSERT_TRUE(drawer->CutMessages(0, 0).ok());
    ExpectConsistent(*drawer);
    ASSERT_TRUE(drawer->ReplaceComposed("new", *drawer->Toc().EntryAt(1)).ok());
    ExpectConsistent(*drawer);
    ASSERT_TRUE(drawer->MoveMarked(*dest, Marks{1, 1, 0, 0, 1}).ok());
    ExpectConsistent(*drawer);
    ExpectConsistent(*dest);
    ExpectConsistent(*OpenDrawer("dest"));
}

// A record cut short at the end of the index (a write that never finished) is dropped,
// and the next record takes its place instead of being swallowed by it.
TEST_F(DrawerTest, AnIndexEndingInAHalfRecordTakesTheNextRecordCleanly) {
    auto drawer = OpenDrawer("box");
    Fill(*drawer, {"a", "b"});
    const auto before = Contents(*drawer);
    auto index = Get(PathOf("box.mkl"));
    const auto half = Get(PathOf("box.mkl"));
    index.insert(index.end(), half.begin(), half.begin() + 30);
    Put(PathOf("box.mkl"), index);

    auto reopened = OpenDrawer("box");
    EXPECT_EQ(Contents(*reopened), before);
    EXPECT_TRUE(reopened->LastLoad().droppedTail.has_value());
    Fill(*reopened, {"c"});
    EXPECT_EQ(Subjects(*OpenDrawer("box")), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DrawerTest, IndexFilesThatAreNotIndexesOpenEmpty) {
    const std::vector<std::vector<std::uint8_t>> indexes = {
        Bytes("not an index at all"),
        std::vector<std::uint8_t>(4096, 0xFF),
        Bytes("SsS1\xFF\xFF\xFF\xFF"),
    };
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const std::string name = "junk" + std::to_string(i);
        Put(PathOf(name + ".mkm"), Bytes(kData));
        Put(PathOf(name + ".mkl"), indexes[i]);
        auto drawer = OpenDrawer(name);
        EXPECT_EQ(drawer->Count(), 0);
        Fill(*drawer, {"a"});
        EXPECT_EQ(Subjects(*OpenDrawer(name)), std::vector<std::string>{"a"});
        // The data file's old bytes stay where they were; the new block follows them.
        EXPECT_EQ(Text(name + ".mkm").substr(0, kData.size()), kData);
    }
}

// A subject longer than a record can hold is cut, so the entry and those after it
// still load.
TEST_F(DrawerTest, TextsTooLongForARecordAreCutNotLost) {
    auto drawer = OpenDrawer("box");
    ASSERT_TRUE(drawer->AppendComposed("x", Written(std::string(kMaxTocText + 10, 's'))).ok());
    Fill(*drawer, {"after"});
    auto reopened = OpenDrawer("box");
    ASSERT_EQ(reopened->Count(), 2);
    EXPECT_EQ(reopened->Toc().EntryAt(0)->Subject()->size(), kMaxTocText);
    EXPECT_EQ(reopened->Toc().EntryAt(1)->Subject(), "after");
}

}  // namespace
}  // namespace mk::test
