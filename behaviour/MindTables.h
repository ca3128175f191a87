// The tables a pet's mind is made of, as plain data: cell definitions (CagnT), weight
// tables (CAesT), preference tables (CAspT) and personalities (CdATL), each with the
// form in which it is stored. Layout comment in MindTables.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Result.h"

namespace mk {

inline constexpr int kMindCellCount = 30;
inline constexpr int kBehaviourCount = 59;

// One input of a mind cell. The weight is kept as the stored whole percentage so that
// loading and saving a table gives back the same bytes; users divide by 100.
struct MindCondition {
    std::int32_t code = 0;  // pet variable code
    std::uint32_t weightPercent = 0;
    std::int8_t sign = 1;  // +1 counts the value, -1 counts 100 minus the value

    double Weight() const { return weightPercent / 100.0; }
    bool operator==(const MindCondition&) const = default;
};

// A mind cell's definition.
struct CagnT {
    // A cell watches pet variables, of which there are fewer than 64 codes; a longer
    // list can only come from a damaged file.
    static constexpr std::size_t kMaxConditions = 64;

    std::int32_t threshold = 0;
    bool enabled = true;
    std::vector<MindCondition> conditions;

    bool operator==(const CagnT&) const = default;

    // Configuration form: threshold uint32, enabled as 4 bytes (flag in the first),
    // count uint16, then per condition code uint32, weight uint32, sign as 4 bytes.
    void WriteStored(ByteWriter& out) const;
    static Result<CagnT> ReadStored(ByteReader& in);
};

// A cell's weight per behaviour; only the sum ranks the cells.
struct CAesT {
    std::array<std::int32_t, kBehaviourCount> weights = {};

    std::int64_t Sum() const;
    bool operator==(const CAesT&) const = default;

    void WriteStored(ByteWriter& out) const;  // 59 x uint32
    static Result<CAesT> ReadStored(ByteReader& in);
};

// A cell's preference for each behaviour, as a ratio of two whole numbers so that
// 2.5 is kept exactly as (5, 2).
struct Preference {
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    // A denominator of 0 counts as 1.
    double Ratio() const;
    bool operator==(const Preference&) const = default;
};

struct CAspT {
    std::array<Preference, kBehaviourCount> preferences = {};

    bool operator==(const CAspT&) const = default;

    void WriteStored(ByteWriter& out) const;  // 59 x (uint32, uint32)
    static Result<CAspT> ReadStored(ByteReader& in);
};

// A personality: one threshold per mind cell, under a four-letter tag.
struct CdATL {
    std::string tag;  // four bytes
    std::array<std::int32_t, kMindCellCount> thresholds = {};

    bool operator==(const CdATL&) const = default;

    // Resource form: the 4 tag bytes, count int16 (30), then count x int32.
    void WriteStored(ByteWriter& out) const;
    static Result<CdATL> ReadStored(ByteReader& in);
};

std::ostream& operator<<(std::ostream& os, const MindCondition& c);
std::ostream& operator<<(std::ostream& os, const CagnT& c);

}  // namespace mk
