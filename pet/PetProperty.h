// CPetProperty: the pet's persistent record (identity, owner, kind, care statistics,
// mind variables, trip state, life-cycle counters) with its defaults and the stored
// form kept in the configuration file. Layout comment in PetProperty.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Result.h"
#include "base/SystemTime.h"

namespace mk {

// Kind codes: four letters, most significant byte first.
namespace PetKind {
inline constexpr std::int32_t kBear = 0x42454152;  // "BEAR"
inline constexpr std::int32_t kRabi = 0x52414249;  // "RABI"
inline constexpr std::int32_t kKame = 0x4B414D45;  // "KAME"
inline constexpr std::int32_t kCat = 0x43415420;   // "CAT "
inline constexpr std::int32_t kMeca = 0x4D454341;  // "MECA"
inline constexpr std::int32_t kHam = 0x48414D20;   // "HAM "
inline constexpr std::int32_t kPeng = 0x50454E47;  // "PENG"
inline constexpr std::int32_t kDogy = 0x444F4759;  // "DOGY"
// Sprite choices only, never a pet's own kind.
inline constexpr std::int32_t kKing = 0x4B494E47;  // "KING"
inline constexpr std::int32_t kUma = 0x554D4120;   // "UMA "

// The eight kinds a pet may be, in the order of the setup page.
inline constexpr std::array<std::int32_t, 8> kAll = {kBear, kRabi, kKame, kCat,
                                                     kMeca, kHam,  kPeng, kDogy};
bool IsKnown(std::int32_t code);
}  // namespace PetKind

namespace PetSex {
inline constexpr std::int32_t kMale = 0;
inline constexpr std::int32_t kFemale = 1;
inline constexpr std::int32_t kUndetermined = 2;
}  // namespace PetSex

class CPetProperty {
  public:
    static constexpr int kMindVariableCount = 20;  // pet variable codes 21 to 40
    static constexpr int kCounterCount = 4;        // pet variable codes 42 to 45
    // Names live in a 256-byte buffer whose first byte is the length.
    static constexpr std::size_t kMaxNameBytes = 255;

    CPetProperty() = default;
    // Copies carry no milliseconds in the birth time: identity ignores them and the
    // stored forms do not keep them.
    CPetProperty(const CPetProperty& other);
    CPetProperty& operator=(const CPetProperty& other);

    bool operator==(const CPetProperty&) const = default;

    std::int32_t FullRecord() const { return m_fullRecord; }
    void SetFullRecord(std::int32_t v) { m_fullRecord = v; }
    std::uint32_t DeliveryCount() const { return m_deliveryCount; }
    void SetDeliveryCount(std::uint32_t v) { m_deliveryCount = v; }
    std::int32_t TripLength() const { return m_tripLength; }
    void SetTripLength(std::int32_t v) { m_tripLength = v; }
    std::int32_t OutFlag() const { return m_outFlag; }
    void SetOutFlag(std::int32_t v) { m_outFlag = v; }
    const SystemTime& DepartureTime() const { return m_departureTime; }
    void SetDepartureTime(const SystemTime& v) { m_departureTime = v; }
    const std::string& PetName() const { return m_petName; }
    void SetPetName(std::string_view v) { m_petName = CutName(v); }
    const std::string& OwnerName() const { return m_ownerName; }
    void SetOwnerName(std::string_view v) { m_ownerName = CutName(v); }
    std::int32_t Kind() const { return m_kind; }
    void SetKind(std::int32_t v) { m_kind = v; }
    std::uint32_t RhythmClock() const { return m_rhythmClock; }
    void SetRhythmClock(std::uint32_t v) { m_rhythmClock = v; }
    std::int32_t Sex() const { return m_sex; }
    void SetSex(std::int32_t v) { m_sex = v; }

    double Brains() const { return m_brains; }
    void SetBrains(double v) { m_brains = v; }
    double Health() const { return m_health; }
    void SetHealth(double v) { m_health = v; }
    double Condition() const { return m_condition; }
    void SetCondition(double v) { m_condition = v; }
    double Restlessness() const { return m_restlessness; }
    void SetRestlessness(double v) { m_restlessness = v; }
    double Hunger() const { return m_hunger; }
    void SetHunger(double v) { m_hunger = v; }
    double Happiness() const { return m_happiness; }
    void SetHappiness(double v) { m_happiness = v; }
    double Dirt() const { return m_dirt; }
    void SetDirt(double v) { m_dirt = v; }

    const SystemTime& BirthTime() const { return m_birthTime; }
    void SetBirthTime(const SystemTime& v) { m_birthTime = v; }
    const std::string& OwnerAddress() const { return m_ownerAddress; }
    void SetOwnerAddress(std::string_view v) { m_ownerAddress = CutName(v); }
    std::uint8_t ReservedByte() const { return m_reservedByte; }
    void SetReservedByte(std::uint8_t v) { m_reservedByte = v; }

    std::int32_t LetterProgress() const { return m_letterProgress; }
    void SetLetterProgress(std::int32_t v) { m_letterProgress = v; }
    // index 0..19 stands for pet variable codes 21..40; other indices read 0 and
    // are ignored when set.
    double MindVariable(int index) const;
    void SetMindVariable(int index, double v);
    std::int32_t Taste() const { return m_taste; }
    void SetTaste(std::int32_t v) { m_taste = v; }
    // index 0..3 stands for codes 42..45. Counters are doubles holding whole numbers;
    // they read back without their fraction.
    double Counter(int index) const;
    void SetCounter(int index, std::uint32_t v);
    // The counter as kept, fraction included, for the stored forms.
    double RawCounter(int index) const;
    void SetRawCounter(int index, double v);
    std::int16_t RoomX() const { return m_roomX; }
    std::int16_t RoomY() const { return m_roomY; }
    void SetRoomPosition(std::int16_t x, std::int16_t y) {
        m_roomX = x;
        m_roomY = y;
    }
    std::int32_t ReservedWord() const { return m_reservedWord; }
    void SetReservedWord(std::int32_t v) { m_reservedWord = v; }
    std::int32_t Treasure() const { return m_treasure; }
    void SetTreasure(std::int32_t v) { m_treasure = v; }
    std::int32_t PocketMoney() const { return m_pocketMoney; }
    void SetPocketMoney(std::int32_t v) { m_pocketMoney = v; }
    std::int32_t RunawayCount() const { return m_runawayCount; }
    void SetRunawayCount(std::int32_t v) { m_runawayCount = v; }
    std::int32_t RunawayFlag() const { return m_runawayFlag; }
    void SetRunawayFlag(std::int32_t v) { m_runawayFlag = v; }
    std::int32_t RetiredFlag() const { return m_retiredFlag; }
    void SetRetiredFlag(std::int32_t v) { m_retiredFlag = v; }
    std::int32_t NextStageThreshold() const { return m_nextStageThreshold; }
    void SetNextStageThreshold(std::int32_t v) { m_nextStageThreshold = v; }
    std::int32_t LifeStage() const { return m_lifeStage; }
    void SetLifeStage(std::int32_t v) { m_lifeStage = v; }

    // Whether both records denote the same pet: names, owner address, birth time to the
    // second, and, for IsSamePet, the kind.
    bool IsSamePet(const CPetProperty& other) const;
    bool IsSamePetIgnoringKind(const CPetProperty& other) const;
    // Statistics and mind variables within 0..100 (NaN fails), taste within 0..100.
    bool IsValid() const;
    // Whole days since the birth time; 0 when the birth time lies after now.
    std::uint32_t AgeInDays(const SystemTime& now) const;
    // Away, and the trip length has passed since the departure time.
    bool TripDue(const SystemTime& now) const;

    // Adds delta to the field with that pet variable code; integer codes take the whole part.
    void AddByCode(int code, double delta);
    // The field with that code as a double; 0 for codes that have no such field.
    double ReadByCode(int code) const;

    // The configuration's stored form: every field in table order, mind section always
    // present. ReadStored leaves the reader just after the record.
    void WriteStored(ByteWriter& out) const;
    static Result<CPetProperty> ReadStored(ByteReader& in);

  private:
    static std::string CutName(std::string_view v);

    std::int32_t m_fullRecord = 1;
    std::uint32_t m_deliveryCount = 0;
    std::int32_t m_tripLength = 720;
    std::int32_t m_outFlag = 0;
    SystemTime m_departureTime;
    std::string m_petName = "<no name>";
    std::string m_ownerName = "<unknown>";
    std::int32_t m_kind = PetKind::kBear;
    std::uint32_t m_rhythmClock = 0;
    std::int32_t m_sex = PetSex::kUndetermined;
    double m_brains = 50;
    double m_health = 50;
    double m_condition = 50;
    double m_restlessness = 50;
    double m_hunger = 50;
    double m_happiness = 50;
    double m_dirt = 0;
    SystemTime m_birthTime;
    std::string m_ownerAddress = "undefined";
    std::uint8_t m_reservedByte = 0;
    // Mind section.
    std::int32_t m_letterProgress = 0;
    std::array<double, kMindVariableCount> m_mind = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50,
                                                     50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    std::int32_t m_taste = 0;
    std::array<double, kCounterCount> m_counters = {};
    std::int16_t m_roomX = 0;
    std::int16_t m_roomY = 0;
    std::int32_t m_reservedWord = 0;
    std::int32_t m_treasure = 0;
    std::int32_t m_pocketMoney = 100;
    std::int32_t m_runawayCount = 0;
    std::int32_t m_runawayFlag = 0;
    std::int32_t m_retiredFlag = 0;
    std::int32_t m_nextStageThreshold = 300;
    std::int32_t m_lifeStage = 0;
};

// Test and tool output: the identifying fields and the statistics.
std::ostream& operator<<(std::ostream& os, const CPetProperty& p);

}  // namespace mk
