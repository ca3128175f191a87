// Index records: byte-exact current and old records built field by field, conversion of
// old records, the attachment list limits, and damaged records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "store/TocRecord.h"

namespace mk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Hand-built record bytes: each call appends one field as the layout gives it.
struct RecordBytes {
    // The bytes built so far; each chain ends by reading .b.
    Bytes b;
    RecordBytes& Text(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    RecordBytes& Z(const std::string& s) {  // zero-terminated text
        Text(s);
        b.push_back(0);
        return *this;
    }
    RecordBytes& U8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Little-endian, lowest byte first: 66 is written as 42 00 00 00.
    RecordBytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // The fixture's fields from start to priority: a received, read mail that came with
    // a pet and an attachment; texts 3 + 3 + 0 + 2 + 24 bytes.
    RecordBytes& Summary(std::uint32_t bodyLength, std::uint8_t priority) {
        // The offsets take 12 bytes and the flags 4. The five texts add 32 bytes plus 5
        // terminators, and the priority adds 1. That makes 22 fixed bytes plus the text lengths,
        // which both formats share.
        U32(0x100).U32(0x140).U32(bodyLength);  // start, body start, body length
        U8(1).U8(1).U8(1).U8(1);                // read, pet, attachment, received
        Z("a@x").Z("b@y").Z("").Z("Hi").Z("Sun, 5 Mar 2000 09:05:03");
        return U8(priority);
    }
};

// A received mail with one attachment, id "17.3".
// length = 22 + From 3 + To 3 + CC 0 + Subject 2 + Date 24 + (id 4 + 2) + (5 + 1) = 66
Bytes CurrentFixture() {
    // The id is a length byte followed by its 4 bytes with no terminator. Then come the count byte
    // and one zero-terminated name. Total size is 4 + 4 + 66 + 4 = 78.
    return RecordBytes{}
        .Text("SsS1")
        .U32(66)
        .Summary(0x20, 2)
        .U8(4)
        .Text("17.3")
        .U8(1)
        .Z("c.txt")
        .Text("EeE1")
        .b;
}

// The same summary in the old format: no id, no list; body length stored one higher,
// priority three lower.
Bytes OldFixture() {
    // The length 54 is 22 + 32, so the old length ends at the priority byte.
    return RecordBytes{}
        .Text("SsS0")
        .U32(54)
        .Summary(0x21, 0)  // priority 0 here is 3 when read
        .Text("EeE0")
        .b;
}

CTOC FixtureEntry() {
    CTOC e;
    e.SetStart(0x100);
    e.SetBodyStart(0x140);
    e.SetBodyLength(0x20);
    // The first flag byte, read in the fixture, is stored as the state.
    e.SetState(1);
    e.SetPetFlag(1);
    e.SetAttachmentFlag(1);
    e.SetReceivedFlag(1);
    e.SetFrom("a@x");
    e.SetTo("b@y");
    e.SetCC("");
    e.SetSubject("Hi");
    e.SetDate("Sun, 5 Mar 2000 09:05:03");
    e.SetPriority(2);
    e.SetMessageId("17.3");
    e.SetAttachments({"c.txt"});
    return e;
}

Bytes Write(const CTOC& e) {
    ByteWriter w;
    WriteTocRecord(w, e);
    return w.take();
}

// Reading consumes all 78 bytes, and writing the entry back reproduces them exactly.
TEST(TocRecord, CurrentRecordReadsAndWritesByteExact) {
    const Bytes fixture = CurrentFixture();
    ASSERT_EQ(fixture.size(), 4u + 4u + 66u + 4u);
    ByteReader r(fixture);
    auto read = ReadTocRecord(r);
    ASSERT_TRUE(read) << read.error().Describe();
    EXPECT_EQ(*read, FixtureEntry());
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(Write(FixtureEntry()), fixture);
    EXPECT_EQ(FixtureEntry().RecordLength(), 66u);
}

// Reading undoes the old encoding: body length 0x21 becomes 0x20 and priority 0 becomes 3. The id
// stays empty. Once an id is set, the record is written in the current layout.
TEST(TocRecord, OldRecordIsConvertedAndRewrittenInCurrentFormat) {
    const Bytes old = OldFixture();
    ByteReader r(old);
    auto read = ReadTocRecord(r);
    ASSERT_TRUE(read) << read.error().Describe();
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(read->Format(), TocFormat::kOld);
    EXPECT_EQ(read->BodyLength(), 0x20u);
    EXPECT_EQ(read->Priority(), 3);
    EXPECT_EQ(read->MessageId(), "");  // the table gives it a fresh one
    EXPECT_TRUE(read->Attachments().empty());

    CTOC converted = *read;
    converted.SetMessageId("5.1");
    // 22 + strings (3 + 3 + 0 + 2 + 24) + id 3 + 2, and no attachment names.
    const Bytes expected = RecordBytes{}
                               .Text("SsS1")
                               .U32(22 + 32 + 3 + 2)
                               .Summary(0x20, 3)
                               .U8(3)
                               .Text("5.1")
                               .U8(0)
                               .Text("EeE1")
                               .b;
    EXPECT_EQ(Write(converted), expected);
}

TEST(TocRecord, OldRecordWithZeroBodyLengthDoesNotWrap) {
    Bytes old = OldFixture();
    // Byte 16 comes after the marker, length, start and body start, so it is the low byte of body
    // length. The stored 0 must not become 0 minus 1.
    old[16] = 0;  // body length field
    ByteReader r(old);
    auto read = ReadTocRecord(r);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->BodyLength(), 0u);
}

// The names round-trip in order, and an empty list comes back empty. Past 255 names, only the
// first 255 are kept, and RecordLength counts only those, matching the one-byte count.
TEST(TocRecord, AttachmentListsKeepTheirOrderAndAreCutAt255) {
    CTOC three = FixtureEntry();
    three.SetAttachments({"/a/one", "/b/two", "/c/three"});
    const Bytes threeBytes = Write(three);
    ByteReader r3(threeBytes);
    auto back = ReadTocRecord(r3);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Attachments(), (std::vector<std::string>{"/a/one", "/b/two", "/c/three"}));

    CTOC none = FixtureEntry();
    none.SetAttachments({});
    const Bytes noneBytes = Write(none);
    ByteReader r0(noneBytes);
    back = ReadTocRecord(r0);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Attachments().empty());

    CTOC many = FixtureEntry();
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("f" + std::to_string(i));  // 2 to 4 bytes each
    many.SetAttachments(names);
    // This is the fixture length without its one name (66 - 6 = 60). Each kept name then adds its
    // bytes plus a terminator.
    std::uint32_t expectedLength = 22 + 32 + 4 + 2;
    for (int i = 0; i < 255; ++i)
        expectedLength += static_cast<std::uint32_t>(names[i].size()) + 1;
    EXPECT_EQ(many.RecordLength(), expectedLength);
    const Bytes manyBytes = Write(many);
    EXPECT_EQ(manyBytes.size(), 4u + 4u + expectedLength + 4u);
    ByteReader rm(manyBytes);
    back = ReadTocRecord(rm);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Attachments().size(), 255u);
    EXPECT_EQ(back->Attachments().back(), "f254");
    EXPECT_TRUE(rm.at_end());
}

// The setters stop texts at the first zero byte, so the subject is Hi and the name is c.txt, and
// the output equals the fixture. Ids are cut to 255 bytes.
TEST(TocRecord, TextsWithZeroBytesAreCutSoLaterFieldsStayInPlace) {
    CTOC e = FixtureEntry();
    e.SetSubject(std::string("Hi\0there", 8));
    e.SetAttachments({std::string("c.txt\0x", 7)});
    EXPECT_EQ(e.Subject(), "Hi");
    EXPECT_EQ(Write(e), CurrentFixture());

    CTOC longId;
    longId.SetMessageId(std::string(300, '7'));
    EXPECT_EQ(longId.MessageId().size(), 255u);
}

TEST(TocRecord, MarkersAreFoundOnlyOnTheFourByteGrid) {
    // Four junk bytes put the marker at offset 4, still on the grid, so the reader skips to it.
    // Two junk bytes put it at offset 2, which is never examined.
    Bytes aligned = RecordBytes{}.Text("junk").b;
    const Bytes rec = CurrentFixture();
    aligned.insert(aligned.end(), rec.begin(), rec.end());
    ByteReader ra(aligned);
    auto read = ReadTocRecord(ra);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, FixtureEntry());

    Bytes shifted = RecordBytes{}.Text("ju").b;
    shifted.insert(shifted.end(), rec.begin(), rec.end());
    ByteReader rs(shifted);
    read = ReadTocRecord(rs);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "truncated data: record marker");
}

TEST(TocRecord, DamagedRecordsFailNamingTheField) {
    const Bytes good = CurrentFixture();
    Bytes hugeCount = good;
    // The trailer (4 bytes) and c.txt with its zero (6 bytes) follow the count byte, so the count
    // sits at 78 - 11 = 67.
    hugeCount[good.size() - 4 - 7] = 255;  // attachment count: 255 names cannot follow
    // The marker is followed by five zero words: length, start, body start, body length and the
    // four flags. From then starts at 24 with no zero byte.
    Bytes noZero = RecordBytes{}.Text("SsS1").U32(0).U32(0).U32(0).U32(0).U32(0).Text("abc").b;
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
        std::size_t offset;
    };
    // Each offset is where the failing field begins. The start field begins at 8, after the marker
    // and length. From begins at 24. The id bytes begin at 63, after their length byte at 62. The
    // names begin at 68, after the count at 67.
    const Case cases[] = {
        {"cut in the start field", Bytes(good.begin(), good.begin() + 10), "truncated data: start",
         8},
        {"text without terminator", noZero, "truncated data: From", 24},
        {"cut in the id", Bytes(good.begin(), good.begin() + 65), "truncated data: message id", 63},
        {"count past the end", hugeCount, "truncated data: attachment names", 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader r(c.bytes);
        auto read = ReadTocRecord(r);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().message, c.message);
        EXPECT_EQ(read.error().offset, c.offset);
    }
}

TEST(TocRecord, RecordMissingOnlyItsTrailerIsKept) {
    const Bytes good = CurrentFixture();
    // Cuts of 1 to 4 bytes remove part or all of the trailer only. The entry still reads in full,
    // and the reader ends at the data's end.
    for (std::size_t cut = 1; cut <= 4; ++cut) {
        SCOPED_TRACE(cut);
        Bytes bytes(good.begin(), good.end() - static_cast<std::ptrdiff_t>(cut));
        ByteReader r(bytes);
        auto read = ReadTocRecord(r);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, FixtureEntry());
        EXPECT_TRUE(r.at_end());
    }
}

TEST(TocRecord, DerivedDisplayValues) {
    struct Case {
        const char* name;
        std::uint8_t received, state, pet, priority;
        int statusIcon, priorityIcon;
    };
    const Case cases[] = {
        {"received unread", 1, 0, 0, 3, 0, 2},
        {"received replied with pet", 1, 2, 1, 1, 5, 0},
        {"written sent", 0, 1, 0, 5, 0, 4},
        {"written not sent, pet carries it", 0, 0, 1, 3, 4, 2},
        {"written state 2", 0, 2, 0, 3, 2, 2},
        {"pet flag other than 1 adds nothing", 1, 1, 2, 3, 1, 2},
    };
    // In every listed case the priority icon is the priority minus one: 3 gives 2, 1 gives 0 and 5
    // gives 4. The status icon depends on received, state and pet together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTOC e;
        e.SetReceivedFlag(c.received);
        e.SetState(c.state);
        e.SetPetFlag(c.pet);
        e.SetPriority(c.priority);
        EXPECT_EQ(e.StatusIcon(), c.statusIcon);
        EXPECT_EQ(e.PriorityIcon(), c.priorityIcon);
    }
}

TEST(TocRecord, MessageSizeIsZeroWhenTheBodyDoesNotStartAfterTheBlock) {
    CTOC e;
    e.SetStart(100);
    e.SetBodyStart(130);
    e.SetBodyLength(70);
    // The body starts after the block start, so the size is 130 - 100 + 70 = 100. A body start
    // equal to or before the start gives 0.
    EXPECT_EQ(e.MessageSize(), 100u);
    e.SetBodyStart(100);
    EXPECT_EQ(e.MessageSize(), 0u);
    e.SetBodyStart(50);
    EXPECT_EQ(e.MessageSize(), 0u);
}

}  // namespace
}  // namespace mk
