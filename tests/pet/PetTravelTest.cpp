#include "pet/PetTravel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <vector>

namespace mk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Add(Bytes& b, std::initializer_list<std::uint8_t> bytes) {
    b.insert(b.end(), bytes);
}

void AddText(Bytes& b, std::string_view s) {
    // A single length byte precedes the characters, as the block stores each text. The size is
    // cast to one byte, so callers here keep texts short.
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// Doubles used below, as their big-endian IEEE-754 bytes.
constexpr std::initializer_list<std::uint8_t> k0 = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k1_5 = {0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k2 = {0x40, 0x00, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k10 = {0x40, 0x24, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k12_5 = {0x40, 0x29, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k25 = {0x40, 0x39, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k50 = {0x40, 0x49, 0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k75 = {0x40, 0x52, 0xC0, 0, 0, 0, 0, 0};
constexpr std::initializer_list<std::uint8_t> k100 = {0x40, 0x59, 0, 0, 0, 0, 0, 0};

// The base part shared by both fixtures; flag is the first byte's value.
Bytes BasePart(std::uint8_t flag) {
    // Integers are four-byte big-endian words. The name, owner and address lengths fall at offsets
    // 30, 33 and 119, which the length tests rely on.
    Bytes b;
    Add(b, {0, 0, 0, flag});                                       // full-record flag
    Add(b, {0, 0, 0, 3});                                          // delivery count 3
    Add(b, {0, 0, 0x02, 0xD0});                                    // trip length 720
    Add(b, {0, 0, 0, 1});                                          // out flag
    // The time is seven two-byte fields: year, month, day, hour, minute, second, and then the
    // weekday, which SystemTime holds third. Milliseconds are not stored.
    Add(b, {0x07, 0xE8, 0, 2, 0, 29, 0, 23, 0, 58, 0, 57, 0, 4});  // 2024-02-29 23:58:57 Thu
    AddText(b, "Mo");
    AddText(b, "Ann");
    Add(b, {'P', 'E', 'N', 'G'});                          // kind
    Add(b, {0, 0x01, 0xE2, 0x40});                         // rhythm clock 123456
    Add(b, {0, 0, 0, 1});                                  // sex female
    // The doubles follow setter order: brains 50, health 100, condition 0, restlessness 1.5,
    // hunger 25, happiness 75, dirt 12.5.
    for (auto d : {k50, k100, k0, k1_5, k25, k75, k12_5})  // brains .. dirt
        Add(b, d);
    Add(b, {0x07, 0xCF, 0, 12, 0, 31, 0, 1, 0, 2, 0, 3, 0, 5});  // 1999-12-31 01:02:03 Fri
    AddText(b, "a@b");
    Add(b, {0xA5});         // reserved byte
    Add(b, {0, 0, 0, 17});  // letter progress
    return b;
}

Bytes ShortBlock() {
    return BasePart(0);
}

Bytes FullBlock() {
    // The full section follows the short one unchanged. It holds twenty mind variables (codes 21
    // to 40) as doubles, the taste word, and four counters as doubles. Then come the room position
    // as two signed two-byte halves and the remaining words, 232 bytes in all.
    Bytes b = BasePart(1);
    Add(b, k10);  // mind variable 21
    for (int i = 22; i <= 39; ++i)
        Add(b, k50);
    Add(b, k0);                        // mind variable 40
    Add(b, {0, 0, 0, 3});              // taste
    for (auto d : {k2, k0, k0, k1_5})  // counters 42..45
        Add(b, d);
    Add(b, {0xFF, 0xF4, 0x01, 0x2C});                    // room position -12, 300
    Add(b, {0xFF, 0xFF, 0xFF, 0xF9, 0, 0, 0, 42});       // reserved word -7, treasure 42
    Add(b, {0, 0, 0, 100, 0, 0, 0, 2, 0, 0, 0, 1});      // pocket money, runaway count, flag
    Add(b, {0, 0, 0, 0, 0, 0, 0x01, 0xC2, 0, 0, 0, 1});  // retired, threshold 450, stage 1
    return b;
}

CPetProperty BaseRecord(std::int32_t flag) {
    // This mirrors BasePart value for value. Each SystemTime literal carries its weekday third,
    // and that value is what the block writes last in its time fields.
    CPetProperty p;
    p.SetFullRecord(flag);
    p.SetDeliveryCount(3);
    p.SetTripLength(720);
    p.SetOutFlag(1);
    p.SetDepartureTime({2024, 2, 4, 29, 23, 58, 57, 0});
    p.SetPetName("Mo");
    p.SetOwnerName("Ann");
    p.SetKind(PetKind::kPeng);
    p.SetRhythmClock(123456);
    p.SetSex(PetSex::kFemale);
    p.SetBrains(50);
    p.SetHealth(100);
    p.SetCondition(0);
    p.SetRestlessness(1.5);
    p.SetHunger(25);
    p.SetHappiness(75);
    p.SetDirt(12.5);
    p.SetBirthTime({1999, 12, 5, 31, 1, 2, 3, 0});
    p.SetOwnerAddress("a@b");
    p.SetReservedByte(0xA5);
    p.SetLetterProgress(17);
    return p;
}

// The short record as it reads back: the mind section a visitor without one is given.
CPetProperty ShortRecord() {
    // A short block has no mind section, so parsing supplies one: every mind variable 50 except
    // index 12 (code 33, hence 33 - 21) at 0, taste 50, pocket money 100 and next-stage threshold
    // 0.
    CPetProperty p = BaseRecord(0);
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, i == 33 - 21 ? 0 : 50);
    p.SetTaste(50);
    p.SetPocketMoney(100);
    p.SetNextStageThreshold(0);
    return p;
}

CPetProperty FullRecord() {
    // Only mind variables 0 and 19 are set, so the others must already read 50, as the block's run
    // from 22 to 39 expects. Counters 1 and 2 stay 0 to match the block's zero doubles.
    CPetProperty p = BaseRecord(1);
    p.SetMindVariable(0, 10);
    p.SetMindVariable(19, 0);
    p.SetTaste(3);
    p.SetRawCounter(0, 2);
    p.SetRawCounter(3, 1.5);
    p.SetRoomPosition(-12, 300);
    p.SetReservedWord(-7);
    p.SetTreasure(42);
    p.SetPocketMoney(100);
    p.SetRunawayCount(2);
    p.SetRunawayFlag(1);
    p.SetRetiredFlag(0);
    p.SetNextStageThreshold(450);
    p.SetLifeStage(1);
    return p;
}

TEST(PetTravelTest, BlocksAreByteExactBothWays) {
    const struct {
        const char* name;
        CPetProperty record;
        Bytes block;
        std::size_t size;
    } rows[] = {{"short record", ShortRecord(), ShortBlock(), 120 + 2 + 3 + 3},
                {"full record", FullRecord(), FullBlock(), 352 + 2 + 3 + 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture's own size is checked first, so a slip in the byte builders fails here and
        // not as a confusing mismatch from the writer.
        ASSERT_EQ(row.block.size(), row.size);  // the fixture itself
        EXPECT_EQ(WritePetBlock(row.record), row.block);
        auto parsed = ParsePetBlock(row.block);
        ASSERT_TRUE(parsed.ok()) << parsed.error().Describe();
        EXPECT_EQ(*parsed, row.record);
    }
}

TEST(PetTravelTest, ShortRecordsArriveWithTheVisitorMind) {
    // Whatever mind the sender had, a short record carries none of it.
    CPetProperty sent = FullRecord();
    sent.SetFullRecord(0);
    const Bytes block = WritePetBlock(sent);
    EXPECT_EQ(block, ShortBlock());
    auto parsed = ParsePetBlock(block);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, ShortRecord());
    EXPECT_EQ(parsed->RoomX(), 0);
    EXPECT_EQ(parsed->Counter(0), 0);

    // With all three texts empty the block is the bare 120 bytes.
    CPetProperty empty;
    empty.SetFullRecord(0);
    empty.SetPetName("");
    empty.SetOwnerName("");
    empty.SetOwnerAddress("");
    const Bytes bare = WritePetBlock(empty);
    // 120 bytes with all texts empty shows that the three length bytes are counted in the fixed
    // 120.
    ASSERT_EQ(bare.size(), 120u);
    auto back = ParsePetBlock(bare);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->PocketMoney(), 100);
    EXPECT_EQ(back->Taste(), 50);
    EXPECT_TRUE(back->IsValid());
}

TEST(PetTravelTest, AnyNonZeroFlagMeansAFullRecord) {
    Bytes block = FullBlock();
    // Zeroing the low byte and setting the high bit leaves the word 0x80000000. It reads as
    // INT32_MIN, is non-zero so it still selects the full layout, and is written back unchanged.
    block[0] = 0x80;
    block[3] = 0;
    auto parsed = ParsePetBlock(block);
    ASSERT_TRUE(parsed.ok()) << parsed.error().Describe();
    EXPECT_EQ(parsed->FullRecord(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(parsed->LifeStage(), 1);
    EXPECT_EQ(WritePetBlock(*parsed), block);
}

Bytes With(Bytes b, std::size_t at, std::uint8_t value) {
    b.at(at) = value;
    return b;
}

Bytes Resized(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

TEST(PetTravelTest, LengthMustMatchFlagAndTexts) {
    // Length bytes of the full fixture: name at 30 (2), owner at 33 (3), address at 119 (3).
    const struct {
        const char* name;
        Bytes block;
        std::size_t offset;
    } rows[] = {
        {"one byte more", Resized(FullBlock(), 361), 360},
        {"one byte less", Resized(FullBlock(), 359), 359},
        {"full length, flag cleared", With(FullBlock(), 3, 0), 128},
        {"short length, flag set", With(ShortBlock(), 3, 1), 128},
        {"name one longer", With(FullBlock(), 30, 3), 360},
        // Every later field moves: the address length is read from the birth time.
        {"owner one shorter", With(FullBlock(), 33, 2), 360},
        {"address one longer", With(FullBlock(), 119, 4), 360},
        {"name runs past the end", With(ShortBlock(), 30, 255), 31},
        {"nothing", {}, 0},
        {"stops inside the head", Bytes(30, 0), 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto parsed = ParsePetBlock(row.block);
        ASSERT_FALSE(parsed.ok());
        ASSERT_TRUE(parsed.error().offset.has_value());
        EXPECT_EQ(*parsed.error().offset, row.offset) << parsed.error().Describe();
    }
}

TEST(PetTravelTest, EveryCutShortBlockIsRefused) {
    for (const Bytes& whole : {ShortBlock(), FullBlock()}) {
        // Each prefix of both fixtures, from empty up to one byte short, must be refused, and the
        // offset reported must lie within the bytes given.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(n);
            // first(n) gives a view of the first n bytes without copying the vector.
            auto parsed = ParsePetBlock(std::span(whole).first(n));
            ASSERT_FALSE(parsed.ok());
            EXPECT_LE(*parsed.error().offset, n);
        }
    }
}

TEST(PetTravelTest, LongestTextsFitTheLongestBlock) {
    CPetProperty p = FullRecord();
    // The 300-character name still yields kPetBlockMaxBytes, the same size as the 255-character
    // owner and address, and the round trip must still equal the record.
    p.SetPetName(std::string(300, 'n'));
    p.SetOwnerName(std::string(255, 'o'));
    p.SetOwnerAddress(std::string(255, 'a'));
    const Bytes block = WritePetBlock(p);
    EXPECT_EQ(block.size(), kPetBlockMaxBytes);
    auto parsed = ParsePetBlock(block);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, p);
}

}  // namespace
}  // namespace mk
