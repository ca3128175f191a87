// The pet's slow body rhythm: a clock of 100 ms ticks that wraps at the rhythm period,
// the interval between the mind's decisions that it sets, and the pull of health and
// condition toward their daily curves.
#pragma once

#include <cstdint>

namespace mk {

class CPetProperty;

inline constexpr double kRhythmPeriod = 500000.0;
inline constexpr double kRhythmWeight = 0.15;

// Ticks between two decisions at this clock value: 180 to 420.
int DecisionInterval(double clock);

// One timer tick, `elapsed` ticks after the last: advances the pet's rhythm clock
// (back to 0 past the period), pulls health and condition a share of the way toward
// their curves and returns the decision interval at the new clock value.
int RhythmTick(CPetProperty& pet, std::uint32_t elapsed);

}  // namespace mk
