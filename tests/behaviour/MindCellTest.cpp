/*
 * Checks RMindCell. It holds a reference to a pet and a cell definition, and Evaluate reads the
 * pet's values by condition code. Each value is weighted by its percent, or 100 minus it for a
 * negative sign. The sum folds back below 100 and stays at least 0. Fires means enabled and
 * activation strictly above the threshold. Activation must be read after Evaluate, since changing
 * the pet alone does not update it.
 */
#include "behaviour/MindCell.h"

#include <gtest/gtest.h>

#include <limits>

#include "pet/PetProperty.h"

namespace mk {
namespace {

CagnT Cell(std::int32_t threshold, std::vector<MindCondition> conditions, bool enabled = true) {
    CagnT cell;
    cell.threshold = threshold;
    cell.enabled = enabled;
    cell.conditions = std::move(conditions);
    return cell;
}

TEST(MindCellTest, SingleHungerConditionFiresExactlyAboveItsThreshold) {
    CPetProperty pet;
    // Hunger is set after the cell is built, so Evaluate reads the pet's current value each time.
    // With weight 100 the activation equals hunger, and 55 itself does not fire.
    RMindCell cell(pet, Cell(55, {{14, 100, +1}}));
    const struct {
        double hunger;
        bool fires;
    } cases[] = {{0, false}, {54.9, false}, {55, false}, {55.01, true}, {100, true}};
    for (const auto& c : cases) {
        pet.SetHunger(c.hunger);
        cell.Evaluate();
        EXPECT_DOUBLE_EQ(cell.Activation(), c.hunger);
        EXPECT_EQ(cell.Fires(), c.fires) << "hunger " << c.hunger;
    }
}

TEST(MindCellTest, SumIsWeightedFoldedAboveAHundredAndKeptAboveZero) {
    // Brains and health as inputs; a negative condition counts 100 minus the value.
    const struct {
        std::uint32_t brainsWeight;
        std::int8_t brainsSign;
        std::uint32_t healthWeight;
        double brains, health;
        double activation;
    } cases[] = {
        {60, +1, 40, 50, 100, 70},    // 30 + 40
        {60, -1, 40, 20, 50, 68},     // 0.6 x 80 + 20
        {130, +1, 0, 100, 0, 70},     // 130 folds back to 70
        {100, +1, 100, 100, 100, 0},  // 200 folds to 0
        {250, +1, 0, 100, 0, 0},      // folding below 0 stays at 0
        {0, +1, 0, 80, 80, 0},
    };
    for (const auto& c : cases) {
        CPetProperty pet;
        pet.SetBrains(c.brains);
        pet.SetHealth(c.health);
        RMindCell cell(pet,
                       Cell(50, {{10, c.brainsWeight, c.brainsSign}, {11, c.healthWeight, +1}}));
        cell.Evaluate();
        EXPECT_NEAR(cell.Activation(), c.activation, 1e-9)
            << c.brainsWeight << "/" << int{c.brainsSign} << "/" << c.healthWeight;
        // Firing needs the activation strictly above the threshold of 50.
        EXPECT_EQ(cell.Fires(), c.activation > 50);
    }
}

TEST(MindCellTest, UnboundedOrBrokenInputsKeepTheActivationInRange) {
    CPetProperty pet;
    // The counter stays at 4,000,000,000 and would fold to 200 minus that, far below 0, so the
    // activation ends at 0.
    pet.SetCounter(0, 4000000000u);  // code 42, a counter: never clamped
    RMindCell counter(pet, Cell(10, {{42, 100, +1}}));
    counter.Evaluate();
    EXPECT_EQ(counter.Activation(), 0);
    EXPECT_FALSE(counter.Fires());

    // A NaN input must give activation 0 rather than spread NaN.
    pet.SetHappiness(std::numeric_limits<double>::quiet_NaN());
    RMindCell broken(pet, Cell(10, {{15, 50, +1}, {11, 50, +1}}));
    broken.Evaluate();
    EXPECT_EQ(broken.Activation(), 0);
    EXPECT_FALSE(broken.Fires());
}

TEST(MindCellTest, DisabledCellNeverFires) {
    CPetProperty pet;
    pet.SetHunger(100);
    // Even with hunger at 100 a disabled cell keeps activation 0.
    RMindCell cell(pet, Cell(10, {{14, 100, +1}}, false));
    cell.Evaluate();
    EXPECT_FALSE(cell.Fires());
    EXPECT_EQ(cell.Activation(), 0);
}

TEST(MindCellTest, RepeatedCodeIsEvaluatedOnceButKeptInTheDefinition) {
    CPetProperty pet;
    pet.SetHunger(80);
    // Code 14 appears twice but is evaluated once: 40 is half of 80, where counting both copies
    // would give 80. The definition still keeps all three conditions.
    const CagnT definition = Cell(55, {{14, 50, +1}, {14, 50, +1}, {16, 50, +1}});
    RMindCell cell(pet, definition);
    ASSERT_EQ(cell.Conditions().size(), 2u);
    cell.Evaluate();
    EXPECT_DOUBLE_EQ(cell.Activation(), 40);  // 0.5 x 80 + 0.5 x dirt 0
    EXPECT_EQ(cell.Definition(), definition);
}

TEST(MindCellTest, ActivationMovesWithinZeroToHundred) {
    CPetProperty pet;
    // Raising and lowering through the RAgent base clamp to 0 to 100: 70 + 70 stops at 100, 100 −
    // 30 gives 70, and 70 − 500 stops at 0.
    RMindCell cell(pet, Cell(0, {}));
    RAgent& agent = cell;
    agent.RaiseActivation(70);
    agent.RaiseActivation(70);
    EXPECT_EQ(agent.Activation(), 100);
    agent.LowerActivation(30);
    EXPECT_EQ(agent.Activation(), 70);
    agent.LowerActivation(500);
    EXPECT_EQ(agent.Activation(), 0);
}

}  // namespace
}  // namespace mk
