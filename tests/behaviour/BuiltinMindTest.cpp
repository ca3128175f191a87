/*
 * Checks the built-in mind tables against fixed data: per-cell weight sums, zero weight wherever a
 * preference is zero, which cells are enabled, the exact conditions and preferences of sample
 * cells, and the thresholds each personality gives. BuildDefaultMind is expected to copy
 * conditions, weights and preferences unchanged and to vary only the thresholds. DrawPersonality
 * maps a 15-bit draw onto three personalities.
 */
#include "behaviour/BuiltinMind.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace mk {
namespace {

TEST(BuiltinMindTest, WeightTablesSumToTheirGivenTotals) {
    // Expected weight sum for each cell, indexed by cell number.
    const std::int64_t sums[kMindCellCount] = {
        386, 605, 485,  765,  728,  1188, 1442, 1102, 1122, 1225, 2140, 190,  1183, 1073, 1021,
        100, 770, 1945, 1938, 1681, 1132, 1832, 1353, 1427, 2031, 1472, 1468, 1166, 383,  120};
    for (int i = 0; i < kMindCellCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BuiltinWeights(i).Sum(), sums[i]);
        // Weight only goes to behaviours the cell actually prefers.
        for (int b = 0; b < kBehaviourCount; ++b) {
            const auto at = static_cast<std::size_t>(b);
            // A zero numerator means the cell has no preference for behaviour b, so it must carry
            // no weight there either.
            if (BuiltinPreferences(i).preferences[at].numerator == 0) {
                EXPECT_EQ(BuiltinWeights(i).weights[at], 0) << "behaviour " << b;
            }
            EXPECT_GE(BuiltinWeights(i).weights[at], 0);
        }
    }
}

TEST(BuiltinMindTest, CellsAreEnabledExceptFourAndWeighAHundredPercent) {
    for (int i = 0; i < kMindCellCount; ++i) {
        SCOPED_TRACE(i);
        const CagnT& cell = BuiltinCell(i);
        // Cells 8, 15, 22 and 29 are the disabled ones. Built-in cells carry threshold 0, because
        // BuildDefaultMind fills thresholds in per personality.
        const bool disabled = i == 8 || i == 15 || i == 22 || i == 29;
        EXPECT_EQ(cell.enabled, !disabled);
        EXPECT_EQ(cell.threshold, 0);
        const auto total =
            std::accumulate(cell.conditions.begin(), cell.conditions.end(), 0u,
                            [](unsigned s, const MindCondition& c) { return s + c.weightPercent; });
        EXPECT_EQ(total, i == 22 ? 101u : 100u);  // cell 22's weights have always added to 101
        for (const MindCondition& c : cell.conditions)
            EXPECT_TRUE(c.sign == 1 || c.sign == -1);
    }
}

TEST(BuiltinMindTest, ExampleCellsHoldTheirExactValues) {
    // Each condition reads as {code, weight percent, sign}, matching the fields summed and checked
    // above.
    const std::vector<MindCondition> cell1 = {{8, 3, 1},    {10, 2, 1},  {11, 11, -1},
                                              {12, 10, -1}, {14, 66, 1}, {15, 1, 1},
                                              {21, 2, 1},   {22, 2, 1},  {25, 3, 1}};
    EXPECT_EQ(BuiltinCell(1).conditions, cell1);

    // Preferences not set here keep their default, and the comparison covers the whole table, so
    // any extra nonzero preference in cell 0 fails.
    CAspT cell0;
    cell0.preferences[1] = {53, 1};
    cell0.preferences[2] = {23, 1};
    cell0.preferences[9] = {5, 1};
    cell0.preferences[19] = {8, 1};
    cell0.preferences[30] = {1, 1};
    cell0.preferences[52] = {5, 1};
    cell0.preferences[54] = {5, 1};
    EXPECT_EQ(BuiltinPreferences(0), cell0);

    // Fractional preferences stay exact.
    EXPECT_EQ(BuiltinPreferences(5).preferences[4], (Preference{5, 2}));
    EXPECT_EQ(BuiltinPreferences(5).preferences[41], (Preference{1, 2}));
    EXPECT_EQ(BuiltinPreferences(6).preferences[34], (Preference{3, 2}));
    EXPECT_EQ(BuiltinPreferences(26).preferences[45], (Preference{95, 1}));
    EXPECT_EQ(BuiltinPreferences(15).preferences[58], (Preference{100, 1}));
    EXPECT_EQ(BuiltinCell(29).conditions.back(), (MindCondition{31, 7, 1}));
}

TEST(BuiltinMindTest, PersonalitiesGiveTheCellsTheirThresholds) {
    const struct {
        int personality;
        const char* tag;
        std::int32_t cell0, cell1, cell27, cell28, cell29;
    } rows[] = {{0, "MRON", 55, 55, 55, 75, 80},
                {1, "RABA", 55, 45, 55, 60, 65},
                {2, "IHCU", 40, 55, 45, 80, 75},
                {7, "MRON", 55, 55, 55, 75, 80}};  // out of range falls back to the first
    for (const auto& row : rows) {
        SCOPED_TRACE(row.personality);
        // Only five cells' thresholds are listed per personality; the loop below requires
        // everything else to equal the built-in tables.
        const MindTableSet mind = BuildDefaultMind(row.personality);
        EXPECT_EQ(BuiltinPersonality(row.personality).tag, row.tag);
        EXPECT_EQ(mind.cells[0].threshold, row.cell0);
        EXPECT_EQ(mind.cells[1].threshold, row.cell1);
        EXPECT_EQ(mind.cells[27].threshold, row.cell27);
        EXPECT_EQ(mind.cells[28].threshold, row.cell28);
        EXPECT_EQ(mind.cells[29].threshold, row.cell29);
        for (int i = 0; i < kMindCellCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(mind.cells[at].conditions, BuiltinCell(i).conditions);
            EXPECT_EQ(mind.weights[at], BuiltinWeights(i));
            EXPECT_EQ(mind.preferences[at], BuiltinPreferences(i));
        }
    }
}

TEST(BuiltinMindTest, PersonalityDrawSplitsEightyTenTen) {
    const struct {
        int r;
        int personality;
    } rows[] = {{0, 0}, {26213, 0}, {26214, 1}, {29489, 1}, {29490, 2}, {32767, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.r);
        EXPECT_EQ(DrawPersonality([&] { return row.r; }), row.personality);
    }
}

}  // namespace
}  // namespace mk
