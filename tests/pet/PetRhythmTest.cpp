#include <gtest/gtest.h>

#include <cmath>

#include "pet/PetProperty.h"
#include "pet/PetRhythm.h"

namespace mk {
namespace {

TEST(PetRhythmTest, DecisionIntervalFollowsTheClock) {
    const struct {
        double clock;
        int interval;
    } rows[] = {
        {0, 420},       // the start of a period waits longest
        {125000, 250},  // 420 - 240 * sin(pi / 4), whole part
        {250000, 180},  // mid-period decides most often
        {500000, 419},  // sin(pi) is a hair above 0 in doubles
    };
    for (const auto& row : rows)
        EXPECT_EQ(DecisionInterval(row.clock), row.interval) << row.clock;
}

TEST(PetRhythmTest, ClockWrapsOnlyPastThePeriod) {
    CPetProperty pet;
    pet.SetRhythmClock(499999);
    RhythmTick(pet, 1);
    EXPECT_EQ(pet.RhythmClock(), 500000u);
    RhythmTick(pet, 1);
    EXPECT_EQ(pet.RhythmClock(), 0u);
    pet.SetRhythmClock(499000);
    RhythmTick(pet, 5000);
    EXPECT_EQ(pet.RhythmClock(), 0u);
}

TEST(PetRhythmTest, HealthAndConditionArePulledTowardTheirCurves) {
    CPetProperty pet;
    pet.SetHealth(0);
    pet.SetCondition(100);
    EXPECT_EQ(RhythmTick(pet, 0), 420);
    // At clock 0 health aims at (sin(-0.6) + 1) * 50 and condition at (sin(3) + 1) * 50;
    // one tick moves each 0.15 of the way.
    EXPECT_NEAR(pet.Health(), 0.15 * 21.76790, 1e-4);
    EXPECT_NEAR(pet.Condition(), 100 + 0.15 * (57.05600 - 100), 1e-4);

    // A decision interval later both follow their curves, a few ticks behind.
    for (int i = 0; i < 200; ++i)
        RhythmTick(pet, 1);
    const double clock = pet.RhythmClock();
    EXPECT_EQ(clock, 200);
    EXPECT_NEAR(pet.Health(), (std::sin(clock * 3.769911184308 / 500000 - 0.6) + 1) * 50, 0.05);
    EXPECT_NEAR(pet.Condition(), (std::sin(clock * 25.13274122872 / 500000 + 3) + 1) * 50, 0.05);
}

}  // namespace
}  // namespace mk
