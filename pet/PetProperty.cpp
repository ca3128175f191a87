// Stored form of the pet record inside the configuration stream (little-endian):
//
//   full-record flag      int32
//   delivery count        uint32
//   trip length           int32      minutes
//   out flag              int32
//   departure time        7 x uint16 year, month, day, hour, minute, second, day of week
//   pet name              pstr       length byte + bytes
//   owner name            pstr
//   kind code             int32
//   rhythm clock          uint32
//   sex                   int32
//   brains .. dirt        7 x double brains, health, condition, restlessness, hunger,
//                                    happiness, dirt
//   birth time            7 x uint16 as departure time
//   owner address         pstr
//   reserved byte         uint8
//   letter progress       int32      (the mind section starts here and is always present)
//   mind variables        20 x double
//   taste                 int32
//   counters              4 x double
//   room position         2 x int16  x, y
//   reserved word         int32
//   treasure carried      int32
//   pocket money          int32
//   runaway count         int32
//   runaway flag          int32
//   retired flag          int32
//   next stage threshold  int32
//   life stage            int32
//
// Milliseconds are not stored. The record has no framing of its own: the configuration
// stream continues right after it, so the reader stops at the last field.
#include "pet/PetProperty.h"

#include <algorithm>
#include <cmath>

#include "pet/PetTime.h"

namespace mk {

bool PetKind::IsKnown(std::int32_t code) {
    return std::find(kAll.begin(), kAll.end(), code) != kAll.end();
}

CPetProperty::CPetProperty(const CPetProperty& other) {
    *this = other;
}

CPetProperty& CPetProperty::operator=(const CPetProperty& other) {
    if (this == &other)
        return *this;
    m_fullRecord = other.m_fullRecord;
    m_deliveryCount = other.m_deliveryCount;
    m_tripLength = other.m_tripLength;
    m_outFlag = other.m_outFlag;
    m_departureTime = other.m_departureTime;
    m_petName = other.m_petName;
    m_ownerName = other.m_ownerName;
    m_kind = other.m_kind;
    m_rhythmClock = other.m_rhythmClock;
    m_sex = other.m_sex;
    m_brains = other.m_brains;
    m_health = other.m_health;
    m_condition = other.m_condition;
    m_restlessness = other.m_restlessness;
    m_hunger = other.m_hunger;
    m_happiness = other.m_happiness;
    m_dirt = other.m_dirt;
    m_birthTime = other.m_birthTime;
    m_birthTime.milliseconds = 0;
    m_ownerAddress = other.m_ownerAddress;
    m_reservedByte = other.m_reservedByte;
    m_letterProgress = other.m_letterProgress;
    m_mind = other.m_mind;
    m_taste = other.m_taste;
    m_counters = other.m_counters;
    m_roomX = other.m_roomX;
    m_roomY = other.m_roomY;
    m_reservedWord = other.m_reservedWord;
    m_treasure = other.m_treasure;
    m_pocketMoney = other.m_pocketMoney;
    m_runawayCount = other.m_runawayCount;
    m_runawayFlag = other.m_runawayFlag;
    m_retiredFlag = other.m_retiredFlag;
    m_nextStageThreshold = other.m_nextStageThreshold;
    m_lifeStage = other.m_lifeStage;
    return *this;
}

std::string CPetProperty::CutName(std::string_view v) {
    return std::string(v.substr(0, std::min(v.size(), kMaxNameBytes)));
}

double CPetProperty::MindVariable(int index) const {
    if (index < 0 || index >= kMindVariableCount)
        return 0;
    return m_mind[static_cast<std::size_t>(index)];
}

void CPetProperty::SetMindVariable(int index, double v) {
    if (index < 0 || index >= kMindVariableCount)
        return;
    m_mind[static_cast<std::size_t>(index)] = v;
}

double CPetProperty::Counter(int index) const {
    if (index < 0 || index >= kCounterCount)
        return 0;
    return std::trunc(m_counters[static_cast<std::size_t>(index)]);
}

void CPetProperty::SetCounter(int index, std::uint32_t v) {
    if (index < 0 || index >= kCounterCount)
        return;
    m_counters[static_cast<std::size_t>(index)] = v;
}

bool CPetProperty::IsSamePetIgnoringKind(const CPetProperty& other) const {
    const SystemTime& a = m_birthTime;
    const SystemTime& b = other.m_birthTime;
    return m_petName == other.m_petName && m_ownerName == other.m_ownerName &&
           m_ownerAddress == other.m_ownerAddress && a.year == b.year && a.month == b.month &&
           a.dayOfWeek == b.dayOfWeek && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

bool CPetProperty::IsSamePet(const CPetProperty& other) const {
    return m_kind == other.m_kind && IsSamePetIgnoringKind(other);
}

bool CPetProperty::IsValid() const {
    // Written as "inside" tests so that NaN, which compares false, fails.
    const auto inside = [](double v) { return v >= 0 && v <= 100; };
    for (double v :
         {m_brains, m_health, m_condition, m_restlessness, m_hunger, m_happiness, m_dirt}) {
        if (!inside(v))
            return false;
    }
    return std::all_of(m_mind.begin(), m_mind.end(), inside) && m_taste >= 0 && m_taste <= 100;
}

std::uint32_t CPetProperty::AgeInDays(const SystemTime& now) const {
    const std::uint64_t from = DateRecordSeconds(m_birthTime);
    const std::uint64_t to = DateRecordSeconds(now);
    // A clock set back must not make the pet ancient through an unsigned wrap.
    if (to <= from)
        return 0;
    return static_cast<std::uint32_t>((to - from) / 86400);
}

bool CPetProperty::TripDue(const SystemTime& now) const {
    if (m_outFlag == 0)
        return false;
    const std::int64_t due = static_cast<std::int64_t>(DateRecordSeconds(m_departureTime)) +
                             static_cast<std::int64_t>(m_tripLength) * 60;
    return static_cast<std::int64_t>(DateRecordSeconds(now)) >= due;
}

namespace {

// The whole part of a delta as a 32-bit integer; out-of-range deltas saturate and NaN
// adds nothing, so a damaged table cannot reach undefined conversions.
std::uint32_t WholeDelta(double delta) {
    if (std::isnan(delta))
        return 0;
    const double whole = std::trunc(std::clamp(delta, -2147483648.0, 2147483647.0));
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(whole));
}

// Integer fields wrap like the 32-bit machine words they are, without signed overflow.
void AddWhole(std::int32_t& field, double delta) {
    field = static_cast<std::int32_t>(static_cast<std::uint32_t>(field) + WholeDelta(delta));
}

void AddWhole(std::uint32_t& field, double delta) {
    field += WholeDelta(delta);
}

void AddClamped(double& field, double delta) {
    if (std::isnan(delta))
        return;
    const double sum = field + delta;
    if (sum > 100)
        field = 100;
    else if (sum < 0)
        field = 0;
    else
        field = sum;
}

}  // namespace

void CPetProperty::AddByCode(int code, double delta) {
    if (code >= 21 && code <= 40) {
        AddClamped(m_mind[static_cast<std::size_t>(code - 21)], delta);
        return;
    }
    if (code >= 42 && code <= 45) {
        if (!std::isnan(delta))
            m_counters[static_cast<std::size_t>(code - 42)] += delta;
        return;
    }
    switch (code) {
        case 1:
            AddWhole(m_deliveryCount, delta);
            break;
        case 2:
            AddWhole(m_tripLength, delta);
            break;
        case 8:
            AddWhole(m_rhythmClock, delta);
            break;
        case 10:
            AddClamped(m_brains, delta);
            break;
        case 11:
            AddClamped(m_health, delta);
            break;
        case 12:
            AddClamped(m_condition, delta);
            break;
        case 13:
            AddClamped(m_restlessness, delta);
            break;
        case 14:
            AddClamped(m_hunger, delta);
            break;
        case 15:
            AddClamped(m_happiness, delta);
            break;
        case 16:
            AddClamped(m_dirt, delta);
            break;
        case 20:
            AddWhole(m_letterProgress, delta);
            break;
        case 49:
            AddWhole(m_pocketMoney, delta);
            break;
        case 50:
            AddWhole(m_runawayCount, delta);
            break;
        case 51:
            AddWhole(m_runawayFlag, delta);
            break;
        case 52:
            AddWhole(m_retiredFlag, delta);
            break;
        case 53:
            AddWhole(m_nextStageThreshold, delta);
            break;
        case 54:
            AddWhole(m_lifeStage, delta);
            break;
        default:
            break;
    }
}

// The mind cells read only these codes; the life-cycle codes 8 and 49-54 are written by
// effect lists but read 0, as the behaviour tables expect.
double CPetProperty::ReadByCode(int code) const {
    if (code >= 21 && code <= 40)
        return m_mind[static_cast<std::size_t>(code - 21)];
    if (code >= 42 && code <= 45)
        return Counter(code - 42);
    switch (code) {
        case 1:
            return m_deliveryCount;
        case 2:
            return m_tripLength;
        case 3:
            return m_outFlag;
        case 10:
            return m_brains;
        case 11:
            return m_health;
        case 12:
            return m_condition;
        case 13:
            return m_restlessness;
        case 14:
            return m_hunger;
        case 15:
            return m_happiness;
        case 16:
            return m_dirt;
        case 20:
            return m_letterProgress;
        default:
            return 0;
    }
}

double CPetProperty::RawCounter(int index) const {
    if (index < 0 || index >= kCounterCount)
        return 0;
    return m_counters[static_cast<std::size_t>(index)];
}

void CPetProperty::SetRawCounter(int index, double v) {
    if (index < 0 || index >= kCounterCount)
        return;
    m_counters[static_cast<std::size_t>(index)] = v;
}

namespace {

void WriteTime(ByteWriter& out, const SystemTime& t) {
    for (std::uint16_t w : {t.year, t.month, t.day, t.hour, t.minute, t.second, t.dayOfWeek})
        out.u16le(w);
}

Result<SystemTime> ReadTime(ByteReader& in, const char* field) {
    SystemTime t;
    for (std::uint16_t* w :
         {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &t.dayOfWeek})
        *w = MK_TRY(in.u16le(field));
    return t;
}

}  // namespace

void CPetProperty::WriteStored(ByteWriter& out) const {
    out.i32le(m_fullRecord);
    out.u32le(m_deliveryCount);
    out.i32le(m_tripLength);
    out.i32le(m_outFlag);
    WriteTime(out, m_departureTime);
    out.pstr(m_petName);
    out.pstr(m_ownerName);
    out.i32le(m_kind);
    out.u32le(m_rhythmClock);
    out.i32le(m_sex);
    for (double v :
         {m_brains, m_health, m_condition, m_restlessness, m_hunger, m_happiness, m_dirt})
        out.f64le(v);
    WriteTime(out, m_birthTime);
    out.pstr(m_ownerAddress);
    out.u8(m_reservedByte);
    out.i32le(m_letterProgress);
    for (double v : m_mind)
        out.f64le(v);
    out.i32le(m_taste);
    for (double v : m_counters)
        out.f64le(v);
    out.u16le(static_cast<std::uint16_t>(m_roomX));
    out.u16le(static_cast<std::uint16_t>(m_roomY));
    for (std::int32_t v : {m_reservedWord, m_treasure, m_pocketMoney, m_runawayCount, m_runawayFlag,
                           m_retiredFlag, m_nextStageThreshold, m_lifeStage})
        out.i32le(v);
}

Result<CPetProperty> CPetProperty::ReadStored(ByteReader& in) {
    CPetProperty p;
    p.m_fullRecord = MK_TRY(in.i32le("pet full-record flag"));
    p.m_deliveryCount = MK_TRY(in.u32le("pet delivery count"));
    p.m_tripLength = MK_TRY(in.i32le("pet trip length"));
    p.m_outFlag = MK_TRY(in.i32le("pet out flag"));
    p.m_departureTime = MK_TRY(ReadTime(in, "pet departure time"));
    p.m_petName = MK_TRY(in.pstr("pet name"));
    p.m_ownerName = MK_TRY(in.pstr("pet owner name"));
    p.m_kind = MK_TRY(in.i32le("pet kind"));
    p.m_rhythmClock = MK_TRY(in.u32le("pet rhythm clock"));
    p.m_sex = MK_TRY(in.i32le("pet sex"));
    for (double* v : {&p.m_brains, &p.m_health, &p.m_condition, &p.m_restlessness, &p.m_hunger,
                      &p.m_happiness, &p.m_dirt})
        *v = MK_TRY(in.f64le("pet statistic"));
    p.m_birthTime = MK_TRY(ReadTime(in, "pet birth time"));
    p.m_ownerAddress = MK_TRY(in.pstr("pet owner address"));
    p.m_reservedByte = MK_TRY(in.u8("pet reserved byte"));
    p.m_letterProgress = MK_TRY(in.i32le("pet letter progress"));
    for (double& v : p.m_mind)
        v = MK_TRY(in.f64le("pet mind variable"));
    p.m_taste = MK_TRY(in.i32le("pet taste"));
    for (double& v : p.m_counters)
        v = MK_TRY(in.f64le("pet counter"));
    p.m_roomX = static_cast<std::int16_t>(MK_TRY(in.u16le("pet room position")));
    p.m_roomY = static_cast<std::int16_t>(MK_TRY(in.u16le("pet room position")));
    for (std::int32_t* v :
         {&p.m_reservedWord, &p.m_treasure, &p.m_pocketMoney, &p.m_runawayCount, &p.m_runawayFlag,
          &p.m_retiredFlag, &p.m_nextStageThreshold, &p.m_lifeStage})
        *v = MK_TRY(in.i32le("pet life-cycle field"));
    return p;
}

std::ostream& operator<<(std::ostream& os, const CPetProperty& p) {
    return os << "{name \"" << p.PetName() << "\", owner \"" << p.OwnerName() << "\" <"
              << p.OwnerAddress() << ">, kind 0x" << std::hex << p.Kind() << std::dec
              << ", deliveries " << p.DeliveryCount() << ", health " << p.Health() << ", hunger "
              << p.Hunger() << ", happiness " << p.Happiness() << ", stage " << p.LifeStage()
              << "}";
}

}  // namespace mk
