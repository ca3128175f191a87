// Effect lists: small sets of nudges to the pet's variables, applied after each decision
// (the chosen behaviour's own list) and on care events. The built-in lists are data of
// the program, in EffectLists.cpp.
#pragma once

#include <cstdint>
#include <vector>

namespace mk {

class CPetProperty;

inline constexpr int kEffectListCount = 82;

// Lists applied on events rather than as a behaviour's own list.
namespace EffectList {
inline constexpr int kDropping = 14;  // a dropping left, a visit to the toilet finished
inline constexpr int kRoundTable = 30;
inline constexpr int kRoundToilet = 31;
inline constexpr int kRoundWashTub = 32;
inline constexpr int kRoundPostBox = 33;
inline constexpr int kStroked = 59;
inline constexpr int kStruck = 60;
inline constexpr int kWashedOwn = 69;
inline constexpr int kWashedGuest = 70;
inline constexpr int kSnackGuest = 71;
inline constexpr int kSnackOwn = 72;
}  // namespace EffectList

// One nudge: numerator / denominator added to the variable with the pet variable code.
struct CaePLEntry {
    std::int16_t code = 0;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    // A denominator of 0 counts as 1.
    double Value() const;
    bool operator==(const CaePLEntry&) const = default;
};

struct CaePL {
    std::vector<CaePLEntry> entries;

    bool operator==(const CaePL&) const = default;
};

// Built-in list n (0..81); any other number gives an empty list.
const CaePL& BuiltinEffectList(int n);

// Adds every entry of list n to the pet (by code, with the pet's clamping). A number
// outside 0..81 does nothing.
void ApplyEffectList(int n, CPetProperty& pet);

}  // namespace mk
