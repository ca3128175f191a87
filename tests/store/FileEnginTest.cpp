// The value encodings and positioning, run on both engines: on a file (CFileEngin) and
// on a memory image (CFileEngin2), which must agree byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "store/FileEngine.h"
#include "tests/store/TempFolder.h"

namespace mk {
namespace {

using test::Bytes;

// Selects the engine that the parameterised tests run on. PrintTo makes failure output name the
// parameter.
enum class Kind { File, Memory };
void PrintTo(Kind kind, std::ostream* os) {
    *os << (kind == Kind::File ? "file" : "memory");
}

class EnginTest : public test::TempFolder, public ::testing::WithParamInterface<Kind> {
  protected:
    // An engine over a file that first holds `content` (plain bytes).
    std::unique_ptr<CFEngin> Open(const std::vector<std::uint8_t>& content = {}) {
        // The file is written first for both kinds. The memory engine then loads it, as plain
        // bytes for every content used here.
        Put(m_path, content);
        if (GetParam() == Kind::File)
            return std::move(CFileEngin::Open(m_path).value());
        auto engine = std::move(CFileEngin2::Open(m_path).value());
        // A raw pointer kept so that Content can read the image. It is valid only while the
        // returned engine lives.
        m_memory = engine.get();
        return engine;
    }
    // What the engine holds now.
    std::vector<std::uint8_t> Content() {
        // The file engine is inspected on disk, so its writes must already be in the file when
        // Content is called.
        if (GetParam() == Kind::File)
            return Get(m_path);
        auto image = m_memory->Image();
        return {image.begin(), image.end()};
    }

    void SetUp() override {
        TempFolder::SetUp();
        m_path = PathOf("data.bin");
    }

    std::string m_path;
    CFileEngin2* m_memory = nullptr;
};

TEST_P(EnginTest, WritesEveryValueInItsDiskForm) {
    auto e = Open();
    // Each write returns the bytes written: 4 for 32-bit values, 2 for 16-bit values and 1 for a
    // char.
    EXPECT_EQ(e->WriteInt32(-2), 4u);
    EXPECT_EQ(e->WriteUInt32(0x01020304u), 4u);
    EXPECT_EQ(e->WriteInt16(-3), 2u);
    EXPECT_EQ(e->WriteChar(0x7F), 1u);
    // WritePair writes two 32-bit values, 8 bytes in all.
    e->WritePair(5, -1);
    EXPECT_EQ(e->WriteCStr("ab"), 3u);
    // A null C string writes nothing, not even a 0 byte.
    EXPECT_EQ(e->WriteCStr(nullptr), 0u);
    // WriteStr writes the text and a 0 byte, so an empty string takes 1 byte. "x\0y" stops at its
    // own 0 and writes 'x' and 0, which is 2 bytes.
    EXPECT_EQ(e->WriteStr(""), 1u);
    EXPECT_EQ(e->WriteStr(std::string("x\0y", 3)), 2u);  // text after a 0 byte is unreadable
    const std::uint8_t pstr[] = {2, 'h', 'i'};
    EXPECT_EQ(e->WriteBuf(pstr, sizeof pstr), 3u);
    const std::uint8_t empty_pstr[] = {0};
    EXPECT_EQ(e->WriteBuf(empty_pstr, 1), 1u);

    const std::vector<std::uint8_t> expected = {
        0xFE, 0xFF, 0xFF, 0xFF,                          // -2
        0x04, 0x03, 0x02, 0x01,                          // little-endian
        0xFD, 0xFF,                                      // -3
        0x7F,                                            //
        5,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF,  // pair: first, then second
        'a',  'b',  0,                                   //
        0,                                               // empty string: the 0 byte alone
        'x',  0,                                         //
        2,    'h',  'i',                                 // length-prefixed
        0,                                               // length 0: one byte
    };
    // Both engines must produce exactly these bytes, with multi-byte values little-endian.
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(e->GetSize(), static_cast<std::int64_t>(expected.size()));

    // Values are read back in write order. The fields before the empty string take 4+4+2+1+8+3 =
    // 22 bytes, so after it the position is 23.
    e->SetPosition(0);
    EXPECT_EQ(e->ReadInt32(), -2);
    EXPECT_EQ(e->ReadUInt32(), 0x01020304u);
    EXPECT_EQ(e->ReadInt16(), -3);
    EXPECT_EQ(e->ReadChar(), 0x7F);
    EXPECT_EQ(e->ReadPair(), std::make_pair(5, -1));
    char cstr[8];
    EXPECT_TRUE(e->ReadCStr(cstr, sizeof cstr));
    EXPECT_STREQ(cstr, "ab");
    std::string str = "old";
    EXPECT_TRUE(e->ReadStr(str));
    EXPECT_EQ(str, "");
    EXPECT_EQ(e->GetPosition(), 23);  // the empty string took one byte
    EXPECT_TRUE(e->ReadStr(str));
    EXPECT_EQ(str, "x");
    std::uint8_t p[256];
    // ReadPStr reads a length byte and then that many bytes into p, keeping the length in p[0].
    EXPECT_TRUE(e->ReadPStr(p));
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(std::memcmp(p + 1, "hi", 2), 0);
    EXPECT_TRUE(e->ReadPStr(p));
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(e->GetPosition(), e->GetSize());
}

TEST_P(EnginTest, ReadsAtTheEndGiveZeroAndMoveOnlyOverWhatWasThere) {
    auto e = Open({0x11, 0x22});
    // Only two bytes remain. They fill the low half as 0x11 + 0x22 * 256 = 0x2211, and the
    // position moves by the 2 bytes actually read.
    EXPECT_EQ(e->ReadInt32(), 0x2211);  // missing high bytes count as 0
    EXPECT_EQ(e->GetPosition(), 2);
    // At the end every read gives 0, and ReadBuf reports 0 bytes without moving.
    EXPECT_EQ(e->ReadInt32(), 0);
    EXPECT_EQ(e->ReadChar(), 0);
    std::uint8_t buffer[4];
    EXPECT_EQ(e->ReadBuf(buffer, 4), 0u);
    EXPECT_EQ(e->GetPosition(), 2);
}

TEST_P(EnginTest, ZeroTerminatedStringsWithoutTerminatorOrRoom) {
    {
        SCOPED_TRACE("ReadStr without a 0 byte takes the rest");
        auto e = Open(Bytes("abc"));
        std::string s;
        EXPECT_TRUE(e->ReadStr(s));
        EXPECT_EQ(s, "abc");
        EXPECT_EQ(e->GetPosition(), 3);
    }
    {
        SCOPED_TRACE("ReadStr across read chunks");
        // 1500 bytes come before the 0 byte, so the text is gathered across read chunks. The 'z'
        // after the terminator is left for the next read.
        std::vector<std::uint8_t> long_text(1500, 'q');
        long_text.push_back(0);
        long_text.push_back('z');
        auto e = Open(long_text);
        std::string s;
        EXPECT_TRUE(e->ReadStr(s));
        EXPECT_EQ(s, std::string(1500, 'q'));
        EXPECT_EQ(e->ReadChar(), 'z');
    }
    {
        SCOPED_TRACE("ReadCStr: a text too long is cut, terminated and skipped whole");
        auto e = Open({'h', 'e', 'l', 'l', 'o', 0, 'n', 0});
        char small[4] = {'#', '#', '#', '#'};
        // A 4-byte buffer holds 3 characters and the terminator, so "hello" becomes "hel" and
        // false is returned. All of "hello" and its 0 byte are still consumed.
        EXPECT_FALSE(e->ReadCStr(small, sizeof small));
        EXPECT_STREQ(small, "hel");
        char next[4];
        EXPECT_TRUE(e->ReadCStr(next, sizeof next));  // the next field is still aligned
        EXPECT_STREQ(next, "n");
    }
    {
        SCOPED_TRACE("ReadCStr: the end of the data ends the text");
        auto e = Open(Bytes("abc"));
        char buffer[8];
        EXPECT_TRUE(e->ReadCStr(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "abc");
    }
    {
        SCOPED_TRACE("ReadCStr: no buffer or no room");
        auto e = Open(Bytes("abc"));
        char one[1] = {'#'};
        // A null buffer or a size of 0 is refused without touching memory. A size of 1 fits only
        // the terminator, so that call fails but writes '\0'.
        EXPECT_FALSE(e->ReadCStr(nullptr, 5));
        EXPECT_FALSE(e->ReadCStr(one, 0));
        EXPECT_EQ(one[0], '#');
        EXPECT_FALSE(e->ReadCStr(one, 1));
        EXPECT_EQ(one[0], '\0');
    }
    {
        SCOPED_TRACE("ReadPStr: data ending inside the text");
        auto e = Open({5, 'a', 'b'});
        std::uint8_t p[256];
        // The length byte says 5, but only 2 text bytes follow. The result is false; the bytes
        // present are copied, and p[3], past the data, reads as 0.
        EXPECT_FALSE(e->ReadPStr(p));
        EXPECT_EQ(p[1], 'a');
        EXPECT_EQ(p[3], 0);
    }
}

TEST_P(EnginTest, ReadStrRefusesATextAboveTheLimitWithoutMoving) {
    // kMaxEnginString + 1 bytes before the 0 byte is one over the limit. ReadStr must fail, keep
    // the old string and not move.
    std::vector<std::uint8_t> bytes(kMaxEnginString + 1, 'a');
    bytes.push_back(0);
    auto e = Open(bytes);
    e->SetPosition(0);
    std::string s = "kept";
    EXPECT_FALSE(e->ReadStr(s));
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(e->GetPosition(), 0);
}

TEST_P(EnginTest, SeekFromEachOrigin) {
    auto e = Open(Bytes("0123456789"));
    struct Row {
        const char* name;
        std::int64_t offset;
        int origin;
        std::int64_t expected;  // -1: refused, position unchanged at 4
    } rows[] = {
        {"from start", 3, 0, 3},
        {"from current", 2, 1, 6},
        {"back from current", -3, 1, 1},
        {"from end", -2, 2, 8},
        {"past the end", 5, 2, 15},
        {"before the start", -1, 0, -1},
        {"before the start from end", -11, 2, -1},
        {"unknown origin", 0, 3, -1},
    };
    // Origin 0 is the start, 1 the current position and 2 the end, and each row starts from 4.
    // From the end, 10 + 5 = 15 is allowed, while 10 - 11 = -1 falls before the start and is
    // refused. Origin 3 is unknown and also returns -1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        e->SetPosition(4);
        EXPECT_EQ(e->Seek(row.offset, row.origin), row.expected);
        EXPECT_EQ(e->GetPosition(), row.expected == -1 ? 4 : row.expected);
    }
    // The refused seeks changed nothing: position 8 still reads '8'.
    e->SetPosition(8);
    EXPECT_EQ(e->ReadChar(), '8');
}

TEST_P(EnginTest, WritingPastTheEndFillsTheGapWithZeros) {
    auto e = Open(Bytes("ab"));
    // Seeking 2 from the end of 2 bytes lands at position 4, so the write fills positions 2 and 3
    // with zeros.
    e->Seek(2, 2);
    EXPECT_EQ(e->WriteChar('z'), 1u);
    EXPECT_EQ(Content(), (std::vector<std::uint8_t>{'a', 'b', 0, 0, 'z'}));
}

TEST_P(EnginTest, RenameToReplacesAnExistingFileAndKeepsWorking) {
    auto e = Open(Bytes("new"));
    const std::string target = PathOf("target.bin");
    Put(target, Bytes("old content"));
    // RenameTo replaces the existing target, and the source path no longer exists afterwards.
    ASSERT_TRUE(e->RenameTo(target));
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_EQ(Get(target), Bytes("new"));
    // A rename into a missing folder fails and leaves the target as it was.
    EXPECT_FALSE(e->RenameTo(PathOf("missing/folder/x.bin")));
    EXPECT_EQ(Get(target), Bytes("new"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EnginTest, ::testing::Values(Kind::File, Kind::Memory),
                         [](const auto& info) {
                             return info.param == Kind::File ? "File" : "Memory";
                         });

class FileEnginTest : public test::TempFolder {};

TEST_F(FileEnginTest, OpeningAMissingFileCreatesItEvenReadOnly) {
    const std::string path = PathOf("missing.bin");
    // Passing true opens read-only. The missing file is still created with size 0, but writes
    // return 0.
    auto e = CFileEngin::Open(path, true);
    ASSERT_TRUE(e.ok()) << e.error().Describe();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ((*e)->GetSize(), 0);
    EXPECT_EQ((*e)->WriteInt32(1), 0u);  // read-only: nothing written
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(FileEnginTest, SharesTheFileWithAnotherEngine) {
    const std::string path = PathOf("shared.bin");
    auto writer = std::move(CFileEngin::Open(path).value());
    // Two engines share one path. The writer's bytes must reach the file before the reader's next
    // read.
    auto reader = std::move(CFileEngin::Open(path, true).value());
    writer->WriteUInt32(77);
    EXPECT_EQ(reader->ReadUInt32(), 77u);
}

TEST_F(FileEnginTest, OpenRefusesWhatIsNotARegularFile) {
    const std::string fifo = PathOf("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An empty name, a path through a missing folder, and a FIFO are refused by every open. The
    // read-only FIFO open must fail at once rather than block.
    const std::string paths[] = {PathOf(""), PathOf("no/such/folder.bin"), fifo};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(CFileEngin::Open(path).ok());
        EXPECT_FALSE(CFileEngin::Open(path, true).ok());  // must not wait for a writer
        EXPECT_FALSE(CFileEngin2::Open(path).ok());
    }
}

}  // namespace
}  // namespace mk
