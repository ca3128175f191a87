// Stored forms of the mind tables (little-endian):
//
//   cell definition     threshold    uint32
//                       enabled      4 bytes: flag in the first (non-zero = on); the other
//                                    three are written 0 and ignored on reading
//                       count        uint16, at most CagnT::kMaxConditions
//                       count x      code uint32, weight percent uint32,
//                                    sign 4 bytes: int8 sign in the first, three bytes 0
//   weight table        59 x uint32
//   preference table    59 x (numerator uint32, denominator uint32)
//   personality         tag 4 bytes, count int16 (must be 30), count x int32 thresholds
//
// The configuration places the thirty cell definitions, then the thirty weight tables,
// then the thirty preference tables; none of these records has framing of its own, so
// each reader stops at its last field.
#include "behaviour/MindTables.h"

#include <numeric>

namespace mk {
namespace {

void WriteFlagWord(ByteWriter& out, std::uint8_t first) {
    out.u8(first);
    out.u8(0);
    out.u8(0);
    out.u8(0);
}

Result<std::uint8_t> ReadFlagWord(ByteReader& in, const char* field) {
    auto word = MK_TRY(in.bytes(4, field));
    return word[0];
}

}  // namespace

void CagnT::WriteStored(ByteWriter& out) const {
    out.u32le(static_cast<std::uint32_t>(threshold));
    WriteFlagWord(out, enabled ? 1 : 0);
    out.u16le(static_cast<std::uint16_t>(conditions.size()));
    for (const MindCondition& c : conditions) {
        out.u32le(static_cast<std::uint32_t>(c.code));
        out.u32le(c.weightPercent);
        WriteFlagWord(out, static_cast<std::uint8_t>(c.sign));
    }
}

Result<CagnT> CagnT::ReadStored(ByteReader& in) {
    CagnT cell;
    cell.threshold = MK_TRY(in.i32le("mind cell threshold"));
    cell.enabled = MK_TRY(ReadFlagWord(in, "mind cell enabled flag")) != 0;
    const std::size_t countAt = in.position();
    const std::uint16_t count = MK_TRY(in.u16le("mind cell condition count"));
    if (count > kMaxConditions || std::size_t{count} * 12 > in.remaining())
        return Error::At("mind cell: bad condition count", countAt);
    cell.conditions.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        MindCondition c;
        c.code = MK_TRY(in.i32le("mind condition code"));
        c.weightPercent = MK_TRY(in.u32le("mind condition weight"));
        c.sign = static_cast<std::int8_t>(MK_TRY(ReadFlagWord(in, "mind condition sign")));
        cell.conditions.push_back(c);
    }
    return cell;
}

std::int64_t CAesT::Sum() const {
    return std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
}

void CAesT::WriteStored(ByteWriter& out) const {
    for (std::int32_t w : weights)
        out.u32le(static_cast<std::uint32_t>(w));
}

Result<CAesT> CAesT::ReadStored(ByteReader& in) {
    CAesT table;
    for (std::int32_t& w : table.weights)
        w = MK_TRY(in.i32le("weight table entry"));
    return table;
}

double Preference::Ratio() const {
    return static_cast<double>(numerator) / (denominator == 0 ? 1.0 : denominator);
}

void CAspT::WriteStored(ByteWriter& out) const {
    for (const Preference& p : preferences) {
        out.u32le(static_cast<std::uint32_t>(p.numerator));
        out.u32le(static_cast<std::uint32_t>(p.denominator));
    }
}

Result<CAspT> CAspT::ReadStored(ByteReader& in) {
    CAspT table;
    for (Preference& p : table.preferences) {
        p.numerator = MK_TRY(in.i32le("preference numerator"));
        p.denominator = MK_TRY(in.i32le("preference denominator"));
    }
    return table;
}

void CdATL::WriteStored(ByteWriter& out) const {
    std::string t = tag;
    t.resize(4, ' ');
    out.text(t);
    out.u16le(static_cast<std::uint16_t>(thresholds.size()));
    for (std::int32_t v : thresholds)
        out.i32le(v);
}

Result<CdATL> CdATL::ReadStored(ByteReader& in) {
    CdATL set;
    auto tag = MK_TRY(in.bytes(4, "personality tag"));
    set.tag.assign(tag.begin(), tag.end());
    const std::size_t countAt = in.position();
    const std::uint16_t count = MK_TRY(in.u16le("personality count"));
    // One threshold per mind cell: any other count cannot be matched to the cells.
    if (count != kMindCellCount)
        return Error::At("personality: bad threshold count", countAt);
    for (std::int32_t& v : set.thresholds)
        v = MK_TRY(in.i32le("personality threshold"));
    return set;
}

std::ostream& operator<<(std::ostream& os, const MindCondition& c) {
    return os << "{code " << c.code << ", " << c.weightPercent << "%, " << (c.sign < 0 ? "-" : "+")
              << "}";
}

std::ostream& operator<<(std::ostream& os, const CagnT& c) {
    os << "{threshold " << c.threshold << (c.enabled ? ", on" : ", off") << ", [";
    for (const MindCondition& m : c.conditions)
        os << m << ' ';
    return os << "]}";
}

}  // namespace mk
