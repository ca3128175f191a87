#include "behaviour/PetMind.h"

#include <gtest/gtest.h>

#include "base/ByteWriter.h"
#include "base/Random.h"
#include "behaviour/EffectLists.h"
#include "pet/PetProperty.h"

namespace mk {
namespace {

// A mind in which every cell is off; tests switch on the cells they need. A cell
// switched on watches one variable with full weight and threshold 50.
class PetMindTest : public ::testing::Test {
  protected:
    PetMindTest() {
        for (CagnT& cell : tables.cells)
            cell.enabled = false;
    }
    void Watch(int cell, int code, std::int64_t weightSum, std::vector<Preference> prefs) {
        const auto at = static_cast<std::size_t>(cell);
        tables.cells[at] = CagnT{50, true, {{code, 100, +1}}};
        tables.weights[at] = CAesT{};
        tables.weights[at].weights[0] = static_cast<std::int32_t>(weightSum);
        tables.preferences[at] = CAspT{};
        for (std::size_t b = 0; b < prefs.size(); ++b)
            tables.preferences[at].preferences[b] = prefs[b];
    }

    MindTableSet tables;
    CPetProperty pet;
};

TEST_F(PetMindTest, NothingFiringKeepsThePreviousBehaviour) {
    Watch(3, 14, 100, {{0, 1}, {0, 1}, {9, 1}});
    pet.SetHunger(10);
    PetMind mind(pet, tables);
    EXPECT_EQ(mind.Decide(), (MindDecision{-1, 0, 0}));  // it stands until a cell fires
    pet.SetHunger(80.7);
    EXPECT_EQ(mind.Decide(), (MindDecision{3, 2, 80}));
    pet.SetHunger(10);
    EXPECT_EQ(mind.Decide(), (MindDecision{-1, 2, 80}));
    EXPECT_EQ(mind.LastCell(), 3);
}

TEST_F(PetMindTest, OfTheFiringCellsTheLastTwoCompeteByWeightSum) {
    Watch(1, 14, 5000, {{1, 1}});                 // hunger: behaviour 0
    Watch(4, 15, 300, {{0, 1}, {1, 1}});          // happiness: behaviour 1
    Watch(9, 16, 200, {{0, 1}, {0, 1}, {1, 1}});  // dirt: behaviour 2
    const struct {
        double hunger, happiness, dirt;
        int cell;
    } cases[] = {
        {60, 0, 0, 1},    // alone
        {60, 70, 0, 1},   // the heavier table
        {60, 70, 90, 4},  // cell 1 is not among the last two
        {0, 70, 90, 4},  {0, 0, 90, 9},
    };
    for (const auto& c : cases) {
        pet.SetHunger(c.hunger);
        pet.SetHappiness(c.happiness);
        pet.SetDirt(c.dirt);
        PetMind mind(pet, tables);
        EXPECT_EQ(mind.Decide().cell, c.cell) << c.hunger << " " << c.happiness << " " << c.dirt;
    }

    // Equal sums: the earlier of the two.
    tables.weights[9].weights[0] = 300;
    PetMind mind(pet, tables);
    pet.SetHappiness(70);
    EXPECT_EQ(mind.Decide().cell, 4);
}

TEST_F(PetMindTest, RepeatedWinnerRunsOutOfPatienceAndTakesItsSecondChoice) {
    Watch(0, 14, 100, {{1, 1}});
    Watch(1, 15, 900, {{0, 1}, {2, 1}, {0, 1}, {7, 1}, {3, 1}});  // best 3, second 4
    pet.SetHunger(90);
    pet.SetHappiness(90);
    pet.SetMindVariable(28 - 21, 50);
    PetMind mind(pet, tables);
    EXPECT_EQ(mind.Patience(), 50);

    // A new winner takes its favourite; each repeat costs 15 of the patience, and on the
    // fourth repeat it runs out: the second choice, and the patience starts again.
    const struct {
        int behaviour;
        double patience;
    } steps[] = {{3, 50}, {3, 35}, {3, 20}, {3, 5}, {4, 50}, {3, 35}};
    for (const auto& s : steps) {
        const MindDecision d = mind.Decide();
        EXPECT_EQ(d.cell, 1);
        EXPECT_EQ(d.behaviour, s.behaviour);
        EXPECT_EQ(mind.Patience(), s.patience);
    }
}

TEST_F(PetMindTest, ALoneWinnerNeverSpendsPatience) {
    Watch(2, 14, 100, {{0, 1}, {5, 1}, {4, 1}});
    pet.SetHunger(90);
    pet.SetMindVariable(28 - 21, 20);
    PetMind mind(pet, tables);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mind.Decide().behaviour, 1);
    EXPECT_EQ(mind.Patience(), 20);
}

TEST(PreferenceRankingTest, BestIsTheFirstHighestAndSecondTheLastRunnerUp) {
    const struct {
        std::vector<std::pair<int, Preference>> prefs;
        int best, second;
    } cases[] = {
        {{{1, {53, 1}}, {2, {23, 1}}, {9, {5, 1}}}, 1, 2},
        {{{53, {100, 1}}}, 53, 58},  // zeros after the favourite
        {{{58, {100, 1}}}, 58, 57},
        {{}, 0, 57},                                       // all equal
        {{{0, {9, 1}}, {5, {3, 1}}, {7, {3, 1}}}, 0, 7},   // the first position is the best
        {{{4, {5, 2}}, {6, {2, 1}}}, 4, 6},                // 2.5 beats 2
        {{{4, {7, 0}}, {6, {6, 1}}}, 4, 6},                // a denominator of 0 counts as 1
        {{{2, {5, 1}}, {8, {5, 1}}, {20, {5, 1}}}, 2, 8},  // equals: the last two of them
    };
    for (const auto& c : cases) {
        CAspT table;
        for (const auto& [b, p] : c.prefs)
            table.preferences[static_cast<std::size_t>(b)] = p;
        const PreferenceRanking r = RankPreferences(table);
        EXPECT_EQ(r.best, c.best);
        EXPECT_EQ(r.second, c.second) << "best " << c.best;
    }
}

TEST(PetMindStoreTest, TablesComeBackAsTheyWereStored) {
    CPetProperty pet;
    Random random(3);
    MindTableSet tables = PetMind::NewTables(random);
    // Weights that do not survive a trip through a double and back, and a repeated code.
    tables.cells[5].conditions.push_back({14, 29, -1});
    tables.cells[5].conditions.push_back({10, 57, +1});
    PetMind mind(pet, tables);
    for (int i = 0; i < 50; ++i)
        mind.Step();
    const MindTableSet back = mind.Tables();
    EXPECT_EQ(back, tables);

    ByteWriter a, b;
    for (int i = 0; i < kMindCellCount; ++i) {
        tables.cells[static_cast<std::size_t>(i)].WriteStored(a);
        back.cells[static_cast<std::size_t>(i)].WriteStored(b);
    }
    EXPECT_EQ(a.data(), b.data());
}

TEST(PetMindStepTest, StepAppliesTheChosenBehavioursList) {
    CPetProperty pet;
    pet.SetHunger(95);
    pet.SetHealth(10);
    pet.SetCondition(10);
    Random random(1);
    PetMind mind(pet, PetMind::NewTables(random));
    for (int i = 0; i < 20; ++i) {
        CPetProperty expected = pet;
        const MindDecision d = mind.Step();
        ApplyEffectList(d.behaviour, expected);
        EXPECT_EQ(pet, expected) << "decision " << i << ", behaviour " << d.behaviour;
    }
}

}  // namespace
}  // namespace mk
