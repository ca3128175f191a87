/*
 * Checks reading and adding pet fields by numeric code. Distinct gives each field its own value,
 * so a code tied to the wrong field reads a wrong number. ReadByCode must return the field for
 * codes 1 to 3, 10 to 16 and 20, the mind variables at 21 to 40 and the counters at 42 to 45, and
 * 0 for every other code shown. AddByCode must move only the named field. It clamps statistics and
 * mind variables to 0 to 100 and ignores NaN deltas and codes with no addable field. Deltas beyond
 * 32 bits saturate, and integer fields wrap as 32-bit words.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pet/PetProperty.h"

namespace mk {
namespace {

// Every readable field set to a value of its own, so a code wired to the wrong field
// reads a wrong number.
CPetProperty Distinct() {
    // Each value points to its code. Delivery count 11 is code 1, trip length 22 is code 2, brains
    // to dirt (10.5 to 16.5) are codes 10 to 16, and letter progress 20 is code 20. Mind variable
    // i holds 21 + i + 0.25, counter i holds 42 + i, and pocket money to life stage hold 49 to 54.
    CPetProperty p;
    p.SetDeliveryCount(11);
    p.SetTripLength(22);
    p.SetOutFlag(1);
    p.SetRhythmClock(88);
    p.SetBrains(10.5);
    p.SetHealth(11.5);
    p.SetCondition(12.5);
    p.SetRestlessness(13.5);
    p.SetHunger(14.5);
    p.SetHappiness(15.5);
    p.SetDirt(16.5);
    p.SetLetterProgress(20);
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, 21 + i + 0.25);
    for (int i = 0; i < CPetProperty::kCounterCount; ++i)
        p.SetCounter(i, static_cast<std::uint32_t>(42 + i));
    p.SetPocketMoney(49);
    p.SetRunawayCount(50);
    p.SetRunawayFlag(51);
    p.SetRetiredFlag(52);
    p.SetNextStageThreshold(53);
    p.SetLifeStage(54);
    return p;
}

TEST(PetVariableCodeTest, ReadByCodeFindsEachReadableField) {
    const CPetProperty p = Distinct();
    const struct {
        int code;
        double value;
    } rows[] = {{1, 11},    {2, 22},    {3, 1},     {10, 10.5}, {11, 11.5}, {12, 12.5},
                {13, 13.5}, {14, 14.5}, {15, 15.5}, {16, 16.5}, {20, 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(p.ReadByCode(row.code), row.value);
    }
    for (int code = 21; code <= 40; ++code)
        EXPECT_EQ(p.ReadByCode(code), code + 0.25) << code;
    // Each counter reads back exactly the whole number SetCounter stored, which is its code.
    for (int code = 42; code <= 45; ++code)
        EXPECT_EQ(p.ReadByCode(code), code) << code;
    // Write-only and unknown codes read 0 even though the record holds values there.
    for (int code : {-1, 0, 4, 8, 9, 17, 19, 41, 46, 49, 50, 51, 52, 53, 54, 55, 1000})
        EXPECT_EQ(p.ReadByCode(code), 0) << code;
}

TEST(PetVariableCodeTest, AddByCodeMovesOnlyTheNamedField) {
    // Integer codes take the whole part toward zero; statistics and mind variables
    // clamp to 0..100; counters take the delta as it is.
    const struct {
        int code;
        double delta;
        double (*read)(const CPetProperty&);
        double expected;
    } rows[] = {
        {1, 2.9, [](const CPetProperty& p) -> double { return p.DeliveryCount(); }, 13},
        {2, -2.9, [](const CPetProperty& p) -> double { return p.TripLength(); }, 20},
        {8, 7.99, [](const CPetProperty& p) -> double { return p.RhythmClock(); }, 95},
        {20, -0.5, [](const CPetProperty& p) -> double { return p.LetterProgress(); }, 20},
        {49, -150, [](const CPetProperty& p) -> double { return p.PocketMoney(); }, -101},
        {50, 1, [](const CPetProperty& p) -> double { return p.RunawayCount(); }, 51},
        {51, -51, [](const CPetProperty& p) -> double { return p.RunawayFlag(); }, 0},
        {52, 1.5, [](const CPetProperty& p) -> double { return p.RetiredFlag(); }, 53},
        {53, 100, [](const CPetProperty& p) -> double { return p.NextStageThreshold(); }, 153},
        {54, -1, [](const CPetProperty& p) -> double { return p.LifeStage(); }, 53},
        {10, 200, [](const CPetProperty& p) { return p.Brains(); }, 100},
        {11, -3, [](const CPetProperty& p) { return p.Health(); }, 8.5},
        {12, -12.5, [](const CPetProperty& p) { return p.Condition(); }, 0},
        {13, -20, [](const CPetProperty& p) { return p.Restlessness(); }, 0},
        {14, 0.25, [](const CPetProperty& p) { return p.Hunger(); }, 14.75},
        {15, 84.5, [](const CPetProperty& p) { return p.Happiness(); }, 100},
        {16, 106.6, [](const CPetProperty& p) { return p.Dirt(); }, 100},
        {21, 120, [](const CPetProperty& p) { return p.MindVariable(0); }, 100},
        {40, -100, [](const CPetProperty& p) { return p.MindVariable(19); }, 0},
        {29, 0.5, [](const CPetProperty& p) { return p.MindVariable(8); }, 29.75},
        {42, 1000.5, [](const CPetProperty& p) { return p.Counter(0); }, 1042},
        {45, -100, [](const CPetProperty& p) { return p.Counter(3); }, -55},
    };
    // The rows trace the rules. 11 + 2.9 gives 13 and 22 - 2.9 gives 20, since deltas truncate
    // toward zero. 20 - 0.5 adds nothing. Pocket money 49 - 150 gives -101 with no clamp. Brains
    // 10.5 + 200 clamps to 100, and counter 0 reads 42 + 1000.5 as 1042.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        CPetProperty p = Distinct();
        p.AddByCode(row.code, row.delta);
        EXPECT_EQ(row.read(p), row.expected);
        // No other addable field moved.
        for (const auto& other : rows) {
            // Each row compares against a fresh Distinct, so a code that also moved another row's
            // field fails with that field's code in the message.
            if (other.code != row.code) {
                EXPECT_EQ(other.read(p), other.read(Distinct())) << "field of " << other.code;
            }
        }
    }
}

TEST(PetVariableCodeTest, AddByCodeIgnoresCodesWithoutAnAddableField) {
    // Code 3 is readable but not addable, while 8 and 49 to 54 are addable though ReadByCode gives
    // 0. A delta of 7 on any listed code must leave the whole record equal.
    for (int code : {-5, 0, 3, 4, 5, 9, 17, 18, 19, 41, 46, 47, 48, 55, 1000}) {
        SCOPED_TRACE(code);
        CPetProperty p = Distinct();
        p.AddByCode(code, 7);
        EXPECT_EQ(p, Distinct());
    }
}

TEST(PetVariableCodeTest, DamagedDeltasNeitherPoisonNorOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CPetProperty p = Distinct();
    // NaN is tried on an integer code, a statistic, a mind variable, a counter and pocket money,
    // and none of them may change.
    for (int code : {1, 11, 25, 43, 49})
        p.AddByCode(code, nan);
    EXPECT_EQ(p, Distinct());

    // Deltas beyond 32 bits saturate before they are added; the field wraps as a
    // 32-bit word would rather than overflowing.
    p.SetPocketMoney(std::numeric_limits<std::int32_t>::max());
    // 1e300 saturates to INT32_MAX first, and INT32_MAX + INT32_MAX = 2^32 - 2 wraps to -2 in 32
    // bits.
    p.AddByCode(49, 1e300);
    EXPECT_EQ(p.PocketMoney(), -2);
    p.SetLifeStage(0);
    p.AddByCode(54, -1e300);
    EXPECT_EQ(p.LifeStage(), std::numeric_limits<std::int32_t>::min());
    // Infinity on a statistic clamps to 100 like any other large delta.
    p.AddByCode(11, std::numeric_limits<double>::infinity());
    EXPECT_EQ(p.Health(), 100);
}

}  // namespace
}  // namespace mk
