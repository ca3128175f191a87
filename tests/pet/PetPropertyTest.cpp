/*
 * Tests CPetProperty's defaults, its kind codes and its stored byte form. WriteStored writes a
 * record through ByteWriter, and ReadStored reads one back from a ByteReader, returning a result
 * with an error on failure. The tests pin the exact bytes of the default record and the layout of
 * dates. They round-trip a record whose fields all differ from the defaults and check that reading
 * stops at the record's end. They also check that every cut-short input is refused with an offset,
 * that texts are cut to 255 bytes, and that counters and copies drop fractions and milliseconds.
 */
#include "pet/PetProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk {
namespace {

std::vector<std::uint8_t> Stored(const CPetProperty& p) {
    ByteWriter w;
    p.WriteStored(w);
    return w.take();
}

// A record with every field away from its default, so a field that is skipped or
// swapped on either side shows up in a round trip.
CPetProperty Unusual() {
    CPetProperty p;
    p.SetFullRecord(0);
    // This value is above the signed 32-bit range, so the count must survive as unsigned.
    p.SetDeliveryCount(4000000000u);
    p.SetTripLength(-5);
    p.SetOutFlag(1);
    // The fields run year, month, day of week, day, hour, minute, second, milliseconds, as the
    // date layout test shows.
    p.SetDepartureTime({2024, 2, 4, 29, 23, 58, 57, 0});
    p.SetPetName("Momo");
    p.SetOwnerName("Ann");
    p.SetKind(PetKind::kPeng);
    p.SetRhythmClock(499999);
    p.SetSex(PetSex::kFemale);
    p.SetBrains(1.5);
    p.SetHealth(2.5);
    p.SetCondition(3.5);
    p.SetRestlessness(4.5);
    p.SetHunger(5.5);
    p.SetHappiness(6.5);
    p.SetDirt(7.5);
    p.SetBirthTime({1999, 12, 5, 31, 1, 2, 3, 0});
    p.SetOwnerAddress("ann@example.org");
    p.SetReservedByte(0xA5);
    p.SetLetterProgress(17);
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, 10.25 + i);
    p.SetTaste(3);
    for (int i = 0; i < CPetProperty::kCounterCount; ++i)
        p.SetCounter(i, static_cast<std::uint32_t>(100 + i));
    p.SetRoomPosition(-12, 300);
    p.SetReservedWord(-7);
    p.SetTreasure(42);
    p.SetPocketMoney(-100);
    p.SetRunawayCount(2);
    p.SetRunawayFlag(1);
    p.SetRetiredFlag(1);
    p.SetNextStageThreshold(450);
    p.SetLifeStage(3);
    return p;
}

TEST(PetPropertyTest, NewRecordHoldsTheDefaults) {
    CPetProperty p;
    EXPECT_EQ(p.FullRecord(), 1);
    EXPECT_EQ(p.TripLength(), 720);
    EXPECT_EQ(p.PetName(), "<no name>");
    EXPECT_EQ(p.OwnerName(), "<unknown>");
    EXPECT_EQ(p.OwnerAddress(), "undefined");
    EXPECT_EQ(p.Kind(), PetKind::kBear);
    EXPECT_EQ(p.Sex(), PetSex::kUndetermined);
    for (double v :
         {p.Brains(), p.Health(), p.Condition(), p.Restlessness(), p.Hunger(), p.Happiness()})
        EXPECT_EQ(v, 50);
    EXPECT_EQ(p.Dirt(), 0);
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        EXPECT_EQ(p.MindVariable(i), 50);
    EXPECT_EQ(p.PocketMoney(), 100);
    EXPECT_EQ(p.NextStageThreshold(), 300);
    EXPECT_EQ(p.DepartureTime(), SystemTime{});
    EXPECT_EQ(p.RoomX(), 0);
    EXPECT_EQ(p.RoomY(), 0);
}

TEST(PetPropertyTest, KindCodesSpellTheirLettersMostSignificantByteFirst) {
    const struct {
        std::int32_t code;
        const char* letters;
    } rows[] = {{PetKind::kBear, "BEAR"}, {PetKind::kRabi, "RABI"}, {PetKind::kKame, "KAME"},
                {PetKind::kCat, "CAT "},  {PetKind::kMeca, "MECA"}, {PetKind::kHam, "HAM "},
                {PetKind::kPeng, "PENG"}, {PetKind::kDogy, "DOGY"}, {PetKind::kKing, "KING"},
                {PetKind::kUma, "UMA "}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.letters);
        const auto u = static_cast<std::uint32_t>(row.code);
        // Each shift brings one byte to the bottom, from the most significant down. char() keeps
        // only its low 8 bits.
        const std::string spelled = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
        EXPECT_EQ(spelled, row.letters);
    }
    // Only kinds in the table are known. KING and UMA have codes but are not.
    EXPECT_TRUE(PetKind::IsKnown(PetKind::kDogy));
    EXPECT_FALSE(PetKind::IsKnown(PetKind::kUma));
    EXPECT_FALSE(PetKind::IsKnown(PetKind::kKing));
}

TEST(PetPropertyTest, StoredFormOfTheDefaultRecordIsByteExact) {
    const std::vector<std::uint8_t> bytes = Stored(CPetProperty{});
    // 349 bytes of fixed fields plus three texts of 9 bytes, each after its length byte.
    ASSERT_EQ(bytes.size(), 349u + 3 * (1 + 9));
    const std::vector<std::uint8_t> head = {
        1,    0,    0,   0,                       // full record
        0,    0,    0,   0,                       // delivery count
        0xD0, 0x02, 0,   0,                       // trip length 720
        0,    0,    0,   0,                       // out flag
        0,    0,    0,   0,   0,   0,   0,    0,  // departure time, 7 words
        0,    0,    0,   0,   0,   0,             //
        9,    '<',  'n', 'o', ' ', 'n', 'a',  'm',  'e', '>', 9,   '<', 'u',
        'n',  'k',  'n', 'o', 'w', 'n', '>',  'R',  'A', 'E', 'B',  // kind 0x42454152 little-endian
        0,    0,    0,   0,                                         // rhythm clock
        2,    0,    0,   0,                                         // sex undetermined
        0,    0,    0,   0,   0,   0,   0x49, 0x40,                 // brains 50.0
    };
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
    // The tail: next stage threshold 300, life stage 0.
    const std::vector<std::uint8_t> tail = {0x2C, 0x01, 0, 0, 0, 0, 0, 0};
    // 300 is 0x012C, stored as 2C 01, followed by four zero bytes for life stage 0.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()), tail);
}

TEST(PetPropertyTest, DateRecordsAreStoredAsSevenWordsWithDayOfWeekLast) {
    CPetProperty p;
    p.SetDepartureTime({2024, 2, 4, 29, 23, 58, 57, 999});
    const std::vector<std::uint8_t> bytes = Stored(p);
    // 2024 is 0x07E8, stored as E8 07. The day of week 4 moves to the last word, and the 999
    // milliseconds are not stored.
    const std::vector<std::uint8_t> expected = {0xE8, 0x07, 2, 0, 29, 0, 23, 0, 58, 0, 57, 0, 4, 0};
    // Offset 16 follows four 4-byte fields. The date takes 14 bytes, seven 2-byte words.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.begin() + 30), expected);
}

TEST(PetPropertyTest, StoredFormRoundTripsEveryField) {
    const CPetProperty p = Unusual();
    const std::vector<std::uint8_t> bytes = Stored(p);
    ByteReader in(bytes);
    auto back = CPetProperty::ReadStored(in);
    ASSERT_TRUE(back.ok()) << back.error().Describe();
    // The round trip must compare equal, consume every byte and store back to the same bytes.
    EXPECT_EQ(*back, p);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(Stored(*back), bytes);
}

TEST(PetPropertyTest, ReaderStopsAtTheRecordsEnd) {
    std::vector<std::uint8_t> bytes = Stored(Unusual());
    const std::size_t size = bytes.size();
    // One extra byte after the record must stay unread.
    bytes.push_back(0x77);
    ByteReader in(bytes);
    ASSERT_TRUE(CPetProperty::ReadStored(in).ok());
    EXPECT_EQ(in.position(), size);
}

TEST(PetPropertyTest, EveryCutShortRecordIsRefused) {
    const std::vector<std::uint8_t> bytes = Stored(Unusual());
    // Every prefix from 0 to size - 1 bytes must fail. The error offset must not point past the
    // bytes given.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        ByteReader in{std::span(bytes).first(n)};
        auto r = CPetProperty::ReadStored(in);
        ASSERT_FALSE(r.ok());
        ASSERT_TRUE(r.error().offset.has_value());
        EXPECT_LE(*r.error().offset, n);
    }
}

TEST(PetPropertyTest, TextsAreCutTo255Bytes) {
    const struct {
        const char* name;
        std::size_t length;
        std::size_t kept;
    } rows[] = {{"empty", 0, 0},
                {"at the limit", 255, 255},
                {"one over", 256, 255},
                {"far over", 1000, 255}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text(row.length, 'x');
        CPetProperty p;
        // Each setter cuts at 255, so the length still fits in one byte when stored.
        p.SetPetName(text);
        p.SetOwnerName(text);
        p.SetOwnerAddress(text);
        EXPECT_EQ(p.PetName().size(), row.kept);
        EXPECT_EQ(p.OwnerName().size(), row.kept);
        EXPECT_EQ(p.OwnerAddress().size(), row.kept);
        // The cut text still fits its length byte.
        const auto bytes = Stored(p);
        ByteReader in(bytes);
        auto back = CPetProperty::ReadStored(in);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back->PetName().size(), row.kept);
    }
}

TEST(PetPropertyTest, CopiesDropTheBirthTimeMilliseconds) {
    CPetProperty p;
    p.SetBirthTime({2020, 1, 3, 2, 3, 4, 5, 678});
    // Both copy construction and assignment zero the milliseconds but keep the second.
    CPetProperty copy = p;
    EXPECT_EQ(copy.BirthTime().milliseconds, 0);
    EXPECT_EQ(copy.BirthTime().second, 5);
    CPetProperty assigned;
    assigned = p;
    EXPECT_EQ(assigned.BirthTime().milliseconds, 0);
}

TEST(PetPropertyTest, CountersReadBackWithoutTheirFraction) {
    // A counter holding 3.75 on disk (added to by effect lists) reads as 3.
    CPetProperty p;
    std::vector<std::uint8_t> bytes = Stored(p);
    // Counters start after 4 + 4 + 4 + 4 + 14 + 10 + 10 + 4 + 4 + 4 + 56 + 14 + 10 + 1
    // + 4 + 160 + 4 bytes.
    const std::size_t counters = 311;
    ByteWriter w;
    // Writes 8 little-endian bytes over counter 0 only.
    w.f64le(3.75);
    std::copy(w.data().begin(), w.data().end(), bytes.begin() + counters);
    ByteReader in(bytes);
    auto back = CPetProperty::ReadStored(in);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->Counter(0), 3);
    EXPECT_EQ(back->Counter(1), 0);
    // An index past the counters reads as 0.
    EXPECT_EQ(back->Counter(4), 0);  // no such counter
}

}  // namespace
}  // namespace mk
