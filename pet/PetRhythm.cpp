/*
 * Each timer tick advances the pet's rhythm clock, resetting it to 0 once it passes the period. It
 * moves health and condition partway toward sine curves of that clock and returns the decision
 * interval at the new value.
 */
#include "pet/PetRhythm.h"

#include <cmath>
#include <numbers>

#include "pet/PetProperty.h"

namespace mk {
namespace {

// Health runs 0.6 of a wave per rhythm period, condition four whole waves.
constexpr double kHealthSpeed = 3.769911184308;
constexpr double kConditionSpeed = 25.13274122872;

double Pulled(double value, double target) {
    // Moves the value 15% of the gap toward the target, e.g. 50 toward 90 gives 56.
    return value + kRhythmWeight * (target - value);
}

}  // namespace

int DecisionInterval(double clock) {
    // Half a sine wave over the period: 420 ticks at clock 0, falling to 420 - 240 = 180 at clock
    // 250000.
    return static_cast<int>(420 - std::sin(clock * std::numbers::pi / kRhythmPeriod) * 240);
}

int RhythmTick(CPetProperty& pet, std::uint32_t elapsed) {
    double clock = static_cast<double>(pet.RhythmClock()) + elapsed;
    if (clock > kRhythmPeriod)
        clock = 0;
    pet.SetRhythmClock(static_cast<std::uint32_t>(clock));
    const double health = (std::sin(clock * kHealthSpeed / kRhythmPeriod - 0.6) + 1) * 50;
    const double condition = (std::sin(clock * kConditionSpeed / kRhythmPeriod + 3) + 1) * 50;
    pet.SetHealth(Pulled(pet.Health(), health));
    pet.SetCondition(Pulled(pet.Condition(), condition));
    return DecisionInterval(clock);
}

}  // namespace mk
