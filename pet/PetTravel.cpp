// The pet travel block. Every number is big-endian; L1, L2, L3 are the lengths of the
// pet name, owner name and owner address.
//
//   offset       size  field
//   0            4     full-record flag       int32
//   4            4     delivery count         uint32
//   8            4     trip length            int32, minutes
//   12           4     out flag               int32
//   16           14    departure time         7 x uint16: year, month, day, hour, minute,
//                                             second, day of week (no milliseconds)
//   30           1+L1  pet name               length byte, bytes
//   31+L1        1+L2  owner name             length byte, bytes
//   P=32+L1+L2   4     kind code              int32 (its bytes spell the kind)
//   P+4          4     rhythm clock           uint32
//   P+8          4     sex                    int32
//   P+12         56    7 statistics           IEEE-754 doubles: brains, health, condition,
//                                             restlessness, hunger, happiness, dirt
//   P+68         14    birth time             as departure time
//   P+82         1+L3  owner address          length byte, bytes
//   Q=P+83+L3    1     reserved byte
//   Q+1          4     letter progress        int32
//   -- the base part ends here: 120 + L1 + L2 + L3 bytes. With a non-zero flag the mind
//   -- section follows, 232 bytes more:
//   R=Q+5        160   mind variables         20 doubles
//   R+160        4     taste                  int32
//   R+164        32    counters               4 doubles
//   R+196        4     room position          2 x int16: x, y
//   R+200        32    8 x int32              reserved word, treasure carried, pocket money,
//                                             runaway count, runaway flag, retired flag,
//                                             next stage threshold, life stage
//
// Nothing may follow the last field: the block's length is its only framing.
#include "pet/PetTravel.h"

#include <bit>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

namespace mk {
namespace {

// Offsets of the fixed parts the length check needs.
constexpr std::size_t kNameLengthOffset = 30;
// From the owner name's end to the owner address's length byte: kind, rhythm clock,
// sex, the statistics and the birth time.
constexpr std::size_t kFieldsBeforeAddress = 4 + 4 + 4 + 56 + 14;

// Numbers go out byte by byte in a fixed order, never by copying memory, so the block
// is the same on machines of either byte order.
void I32(ByteWriter& w, std::int32_t v) {
    w.u32be(static_cast<std::uint32_t>(v));
}

void F64(ByteWriter& w, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    w.u32be(static_cast<std::uint32_t>(bits >> 32));
    w.u32be(static_cast<std::uint32_t>(bits));
}

void Time(ByteWriter& w, const SystemTime& t) {
    for (std::uint16_t v : {t.year, t.month, t.day, t.hour, t.minute, t.second, t.dayOfWeek})
        w.u16be(v);
}

Result<std::int32_t> I32(ByteReader& r, const char* field) {
    return static_cast<std::int32_t>(MK_TRY(r.u32be(field)));
}

Result<double> F64(ByteReader& r, const char* field) {
    const std::uint64_t high = MK_TRY(r.u32be(field));
    const std::uint64_t low = MK_TRY(r.u32be(field));
    return std::bit_cast<double>(high << 32 | low);
}

Result<SystemTime> Time(ByteReader& r, const char* field) {
    SystemTime t;
    for (std::uint16_t* v :
         {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &t.dayOfWeek})
        *v = MK_TRY(r.u16be(field));
    return t;
}

// The length the block's own texts and flag call for, read without trusting anything:
// each length byte is reached only through the bytes before it.
Status CheckLength(std::span<const std::uint8_t> block) {
    ByteReader r(block);
    const bool full = MK_TRY(r.u32be("pet full-record flag")) != 0;
    MK_TRY(r.bytes(kNameLengthOffset - 4, "pet block head"));
    const std::uint8_t l1 = MK_TRY(r.u8("pet name length"));
    MK_TRY(r.bytes(l1, "pet name"));
    const std::uint8_t l2 = MK_TRY(r.u8("owner name length"));
    MK_TRY(r.bytes(l2, "owner name"));
    MK_TRY(r.bytes(kFieldsBeforeAddress, "pet kind and statistics"));
    const std::uint8_t l3 = MK_TRY(r.u8("owner address length"));
    const std::size_t want = (full ? kPetBlockFullBytes : kPetBlockShortBytes) + l1 + l2 + l3;
    if (block.size() != want)
        return Error::At(
            "pet block length does not match its texts: " + std::to_string(block.size()) +
                " bytes, " + std::to_string(want) + " expected",
            std::min(block.size(), want));
    return Ok{};
}

// What a visitor travelling without its mind section is given.
void SetShortRecordMind(CPetProperty& p) {
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, i == 33 - 21 ? 0 : 50);
    p.SetTaste(50);
    p.SetPocketMoney(100);
    p.SetNextStageThreshold(0);
    // Counters, treasure, runaway and life-stage fields keep their construction value 0;
    // so does the room position.
}

}  // namespace

std::vector<std::uint8_t> WritePetBlock(const CPetProperty& p) {
    ByteWriter w;
    I32(w, p.FullRecord());
    w.u32be(p.DeliveryCount());
    I32(w, p.TripLength());
    I32(w, p.OutFlag());
    Time(w, p.DepartureTime());
    w.pstr(p.PetName());
    w.pstr(p.OwnerName());
    I32(w, p.Kind());
    w.u32be(p.RhythmClock());
    I32(w, p.Sex());
    for (double v : {p.Brains(), p.Health(), p.Condition(), p.Restlessness(), p.Hunger(),
                     p.Happiness(), p.Dirt()})
        F64(w, v);
    Time(w, p.BirthTime());
    w.pstr(p.OwnerAddress());
    w.u8(p.ReservedByte());
    I32(w, p.LetterProgress());
    if (p.FullRecord() != 0) {
        for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
            F64(w, p.MindVariable(i));
        I32(w, p.Taste());
        // Counters travel as the doubles they are, fraction included.
        for (int i = 0; i < CPetProperty::kCounterCount; ++i)
            F64(w, p.RawCounter(i));
        w.u16be(static_cast<std::uint16_t>(p.RoomX()));
        w.u16be(static_cast<std::uint16_t>(p.RoomY()));
        for (std::int32_t v :
             {p.ReservedWord(), p.Treasure(), p.PocketMoney(), p.RunawayCount(), p.RunawayFlag(),
              p.RetiredFlag(), p.NextStageThreshold(), p.LifeStage()})
            I32(w, v);
    }
    return w.take();
}

Result<CPetProperty> ParsePetBlock(std::span<const std::uint8_t> block) {
    MK_TRY(CheckLength(block));
    ByteReader r(block);
    CPetProperty p;
    p.SetFullRecord(MK_TRY(I32(r, "pet full-record flag")));
    p.SetDeliveryCount(MK_TRY(r.u32be("pet delivery count")));
    p.SetTripLength(MK_TRY(I32(r, "pet trip length")));
    p.SetOutFlag(MK_TRY(I32(r, "pet out flag")));
    p.SetDepartureTime(MK_TRY(Time(r, "pet departure time")));
    p.SetPetName(MK_TRY(r.pstr("pet name")));
    p.SetOwnerName(MK_TRY(r.pstr("owner name")));
    p.SetKind(MK_TRY(I32(r, "pet kind")));
    p.SetRhythmClock(MK_TRY(r.u32be("pet rhythm clock")));
    p.SetSex(MK_TRY(I32(r, "pet sex")));
    p.SetBrains(MK_TRY(F64(r, "pet brains")));
    p.SetHealth(MK_TRY(F64(r, "pet health")));
    p.SetCondition(MK_TRY(F64(r, "pet condition")));
    p.SetRestlessness(MK_TRY(F64(r, "pet restlessness")));
    p.SetHunger(MK_TRY(F64(r, "pet hunger")));
    p.SetHappiness(MK_TRY(F64(r, "pet happiness")));
    p.SetDirt(MK_TRY(F64(r, "pet dirt")));
    p.SetBirthTime(MK_TRY(Time(r, "pet birth time")));
    p.SetOwnerAddress(MK_TRY(r.pstr("owner address")));
    p.SetReservedByte(MK_TRY(r.u8("pet reserved byte")));
    p.SetLetterProgress(MK_TRY(I32(r, "pet letter progress")));
    if (p.FullRecord() == 0) {
        SetShortRecordMind(p);
        return p;
    }
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, MK_TRY(F64(r, "pet mind variable")));
    p.SetTaste(MK_TRY(I32(r, "pet taste")));
    for (int i = 0; i < CPetProperty::kCounterCount; ++i)
        p.SetRawCounter(i, MK_TRY(F64(r, "pet counter")));
    const auto x = static_cast<std::int16_t>(MK_TRY(r.u16be("pet room position")));
    const auto y = static_cast<std::int16_t>(MK_TRY(r.u16be("pet room position")));
    p.SetRoomPosition(x, y);
    p.SetReservedWord(MK_TRY(I32(r, "pet reserved word")));
    p.SetTreasure(MK_TRY(I32(r, "pet treasure")));
    p.SetPocketMoney(MK_TRY(I32(r, "pet pocket money")));
    p.SetRunawayCount(MK_TRY(I32(r, "pet runaway count")));
    p.SetRunawayFlag(MK_TRY(I32(r, "pet runaway flag")));
    p.SetRetiredFlag(MK_TRY(I32(r, "pet retired flag")));
    p.SetNextStageThreshold(MK_TRY(I32(r, "pet next stage threshold")));
    p.SetLifeStage(MK_TRY(I32(r, "pet life stage")));
    return p;
}

}  // namespace mk
