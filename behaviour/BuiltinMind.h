// The mind every new pet starts from: the thirty built-in cells with their weight and
// preference tables, the three personalities, and the draw that picks one.
#pragma once

#include <array>
#include <functional>

#include "behaviour/MindTables.h"

namespace mk {

// The agent tables a pet carries: one cell, weight table and preference table per cell.
struct MindTableSet {
    std::array<CagnT, kMindCellCount> cells;
    std::array<CAesT, kMindCellCount> weights;
    std::array<CAspT, kMindCellCount> preferences;

    bool operator==(const MindTableSet&) const = default;
};

inline constexpr int kPersonalityCount = 3;

// Built-in cell i (0..29) as defined, threshold 0 (thresholds come from a personality).
const CagnT& BuiltinCell(int i);
const CAesT& BuiltinWeights(int i);
const CAspT& BuiltinPreferences(int i);
// Personality 0 "MRON", 1 "RABA", 2 "IHCU".
const CdATL& BuiltinPersonality(int index);

// 80, 10 and 10 per cent for personalities 0, 1 and 2. random15 yields 0..32767.
int DrawPersonality(const std::function<int()>& random15);

// The thirty built-in cells with the personality's thresholds and their tables.
// A personality outside 0..2 is taken as 0.
MindTableSet BuildDefaultMind(int personality);

}  // namespace mk
