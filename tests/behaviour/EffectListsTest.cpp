/*
 * Checks the built-in effect lists: exact values of selected lists, allowed codes and the total
 * entry count over all lists, clamping when a list is applied to a pet, and the rule that a zero
 * denominator counts as one.
 */
#include "behaviour/EffectLists.h"

#include <gtest/gtest.h>

#include <map>

#include "pet/PetProperty.h"

namespace mk {
namespace {

using Values = std::map<int, double>;

// Sums entry values per code. A list with a repeated code would merge here, which is why the raw
// entry count is compared separately.
Values ValuesOf(const CaePL& list) {
    Values v;
    for (const CaePLEntry& e : list.entries)
        v[e.code] += e.Value();
    return v;
}

TEST(EffectListsTest, GivenListsHoldTheirExactValues) {
    // Keys are list numbers; each maps a property code to its expected value.
    const std::map<int, Values> given = {
        {0, {{14, 0.0001}, {16, 0.001}, {24, -0.0001}, {28, -0.001}}},
        {14, {{12, 0.2}, {14, 0.0001}, {15, 0.0003}, {16, 5}}},
        {30, {{11, -1}, {12, 0.01}, {14, 0.01}, {15, 0.0001}, {16, 0.002}, {26, 0.0001}}},
        {59, {{12, 0.3}, {13, 0.53}, {15, 0.3}, {26, 0.03}, {27, 0.05}, {34, 0.0005}, {42, 1}}},
        {60,
         {{10, 0.001},
          {11, -0.3},
          {12, -0.3},
          {13, -0.8},
          {15, -0.3},
          {25, -0.0003},
          {26, -0.04},
          {27, -0.05},
          {34, -0.0005},
          {35, 0.01},
          {36, 0.01},
          {40, 0.02},
          {43, 1}}},
        {69, {{12, 0.7}, {13, 0.003}, {15, 0.6}, {16, -15}, {26, 0.8}}},
        {70, {{12, 0.78}, {13, -0.006}, {15, 1}, {16, -20}, {26, 1}}},
        {71, {{10, 0.001}, {11, 0.6}, {12, 0.8}, {13, 0.00001}, {14, -50}, {15, 0.5}, {26, 0.9}}},
        {72, {{11, 4}, {12, 2}, {13, 0.7}, {14, -40}, {15, 0.2}, {26, 1.1}}},
    };
    for (const auto& [n, want] : given) {
        SCOPED_TRACE(n);
        const CaePL& list = BuiltinEffectList(n);
        EXPECT_EQ(list.entries.size(), want.size());
        const Values got = ValuesOf(list);
        ASSERT_EQ(got.size(), want.size());
        for (const auto& [code, value] : want) {
            ASSERT_TRUE(got.count(code)) << "code " << code;
            EXPECT_DOUBLE_EQ(got.at(code), value) << "code " << code;
        }
    }
}

TEST(EffectListsTest, AllListsTogetherHoldTheirEntriesWithAllowedCodesOnly) {
    std::size_t total = 0;
    for (int n = 0; n < kEffectListCount; ++n) {
        SCOPED_TRACE(n);
        const CaePL& list = BuiltinEffectList(n);
        EXPECT_FALSE(list.entries.empty());
        total += list.entries.size();
        for (const CaePLEntry& e : list.entries) {
            // Allowed codes are 10 to 16, 23 to 40, 42 and 43.
            const bool allowed = (e.code >= 10 && e.code <= 16) || (e.code >= 23 && e.code <= 40) ||
                                 e.code == 42 || e.code == 43;
            EXPECT_TRUE(allowed) << "code " << e.code;
            EXPECT_NE(e.denominator, 0);
            // The counters count events: only stroking and striking add to them.
            if (e.code == 42 || e.code == 43) {
                EXPECT_TRUE(n == 59 || n == 60);
            }
        }
    }
    // Total entries over every list.
    EXPECT_EQ(total, 587u);
}

TEST(EffectListsTest, ApplyingClampsAndIgnoresUnknownNumbers) {
    CPetProperty pet;
    // The test expects dropping to push dirt from 97 and condition from 99.9 past 100, and both to
    // clamp at 100.
    pet.SetDirt(97);
    pet.SetCondition(99.9);
    ApplyEffectList(EffectList::kDropping, pet);
    EXPECT_EQ(pet.Dirt(), 100);
    EXPECT_EQ(pet.Condition(), 100);

    pet.SetDirt(10);
    // Washing from dirt 10 must stop at 0 rather than go negative.
    ApplyEffectList(EffectList::kWashedGuest, pet);
    EXPECT_EQ(pet.Dirt(), 0);

    const CPetProperty before = pet;
    // Numbers below 0 or from 82 up are ignored, and the pet must compare equal to its copy
    // afterwards.
    for (int n : {-1, 82, 1000})
        ApplyEffectList(n, pet);
    EXPECT_EQ(pet, before);
    EXPECT_TRUE(BuiltinEffectList(82).entries.empty());
}

TEST(EffectListsTest, ZeroDenominatorCountsAsOne) {
    // Value is the second member divided by the third: -3 over 0 counts as -3 over 1, and 1 over 4
    // gives 0.25.
    EXPECT_EQ((CaePLEntry{14, -3, 0}.Value()), -3);
    EXPECT_EQ((CaePLEntry{14, 1, 4}.Value()), 0.25);
}

}  // namespace
}  // namespace mk
