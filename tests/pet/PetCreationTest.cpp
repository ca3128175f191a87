/*
 * Tests the pet kind table and pet creation. The table maps each of its eight kinds between
 * four-letter name, choice number, remark row and sound base. Codes outside the table fall back to
 * one sound base and one sprite kind. Creation runs in two steps, DrawPetChart then CreatePet,
 * both fed from one seeded Random. The results are checked against ranges written out
 * independently, against fixed starting values, and for the same output from equal seeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "pet/PetCreation.h"
#include "pet/PetKindTable.h"

namespace mk {
namespace {

// Remark rows run 900 to 907 and sound bases step by 100 from 500. CAT and HAM are padded with a
// space because PetKindLetters returns four bytes.
TEST(PetKindTableTest, RowsOfTheEightKinds) {
    const struct {
        const char* letters;
        int choice;
        int remark;
        int sound;
    } rows[] = {{"BEAR", 1, 900, 500},  {"RABI", 2, 901, 600}, {"KAME", 3, 902, 700},
                {"CAT ", 4, 903, 800},  {"MECA", 5, 904, 900}, {"HAM ", 6, 905, 1000},
                {"PENG", 7, 906, 1100}, {"DOGY", 8, 907, 1200}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.letters);
        auto code = PetKindFromLetters(row.letters);
        ASSERT_TRUE(code.ok()) << code.error().Describe();
        const PetKindInfo* kind = FindPetKind(*code);
        ASSERT_NE(kind, nullptr);
        // The choice lookup must return the very same table entry, so the pointers are compared.
        EXPECT_EQ(PetKindByChoice(row.choice), kind);
        EXPECT_EQ(kind->remarkRow, row.remark);
        EXPECT_EQ(PetSoundBase(*code), row.sound);
        EXPECT_EQ(PetSpriteKind(*code), *code);
        const auto letters = PetKindLetters(*code);
        EXPECT_EQ(std::string(letters.begin(), letters.end()), row.letters);
    }
    // Choices are 1 to 8. Both neighbours outside that range give null.
    EXPECT_EQ(PetKindByChoice(0), nullptr);
    EXPECT_EQ(PetKindByChoice(9), nullptr);
}

TEST(PetKindTableTest, CodesOutsideTheTable) {
    // kKing and kUma have letter codes but no table row. They fall back with zero, a negative code
    // and an unlisted code: sound base 500, the same as BEAR, and sprite kind kUma.
    for (std::int32_t code : {PetKind::kKing, PetKind::kUma, 0, -1, 0x42454153}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(FindPetKind(code), nullptr);
        EXPECT_EQ(PetSoundBase(code), 500);
        EXPECT_EQ(PetSpriteKind(code), PetKind::kUma);
    }
}

// Three-letter names match with or without a trailing space. Lower case, empty, five letters, two
// letters and the names of kinds outside the table are refused.
TEST(PetKindTableTest, KindsByLetters) {
    const struct {
        const char* text;
        bool ok;
        std::int32_t code;
    } rows[] = {{"CAT", true, PetKind::kCat},
                {"CAT ", true, PetKind::kCat},
                {"HAM", true, PetKind::kHam},
                {"DOGY", true, PetKind::kDogy},
                {"cat", false, 0},
                {"", false, 0},
                {"BEARS", false, 0},
                {"KING", false, 0},
                {"UMA", false, 0},
                {"BE", false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        auto code = PetKindFromLetters(row.text);
        ASSERT_EQ(code.ok(), row.ok);
        if (row.ok) {
            EXPECT_EQ(*code, row.code);
        }
    }
}

// Creation ranges as the kinds are designed, written out again here so that a slip in
// the program's table shows.
struct Ranges {
    const char* letters;
    int trip[2], health[2], restless[2], hungerFrom100[2], threshold[2], mind[2];
    int taste;
};
// Each pair is an inclusive minimum and maximum. A mind range of {0, 0} means every checked mind
// variable must be exactly 0. Taste is fixed: 2 for MECA and 0 for the others.
constexpr Ranges kDesigned[] = {
    {"BEAR", {600, 840}, {55, 75}, {50, 75}, {55, 80}, {300, 400}, {45, 55}, 0},
    {"RABI", {480, 720}, {40, 66}, {45, 77}, {35, 70}, {200, 300}, {43, 55}, 0},
    {"KAME", {960, 1000}, {57, 80}, {45, 78}, {55, 75}, {500, 600}, {45, 60}, 0},
    {"CAT", {400, 720}, {45, 87}, {40, 60}, {30, 55}, {200, 400}, {30, 70}, 0},
    {"MECA", {400, 720}, {55, 75}, {50, 55}, {55, 80}, {200, 400}, {0, 0}, 2},
    {"HAM", {600, 1123}, {45, 75}, {50, 75}, {55, 75}, {150, 250}, {0, 0}, 0},
    {"PENG", {500, 600}, {45, 70}, {40, 60}, {30, 55}, {300, 400}, {0, 0}, 0},
    {"DOGY", {600, 840}, {50, 75}, {55, 75}, {35, 70}, {400, 500}, {0, 0}, 0},
};

bool Within(double v, const int (&r)[2]) {
    return v >= r[0] && v <= r[1];
}

TEST(PetCreationTest, EveryKindDrawsWithinItsRanges) {
    for (const Ranges& want : kDesigned) {
        SCOPED_TRACE(want.letters);
        const PetKindInfo* kind = FindPetKind(*PetKindFromLetters(want.letters));
        ASSERT_NE(kind, nullptr);
        // A fixed seed per kind makes a failing draw among the 300 reproducible.
        Random rng(7);
        int longestTrip = 0;
        for (int n = 0; n < 300; ++n) {
            const PetChart chart = DrawPetChart(*kind, rng);
            const CPetProperty p = CreatePet(*kind, chart, rng);
            ASSERT_TRUE(Within(p.TripLength(), want.trip)) << p.TripLength();
            ASSERT_TRUE(Within(p.Health(), want.health)) << p.Health();
            ASSERT_TRUE(Within(p.Restlessness(), want.restless)) << p.Restlessness();
            // Hunger is checked as 100 minus hunger, so BEAR's {55, 80} means hunger from 20 to
            // 45.
            ASSERT_TRUE(Within(100 - p.Hunger(), want.hungerFrom100)) << p.Hunger();
            ASSERT_TRUE(Within(p.NextStageThreshold(), want.threshold));
            for (int i = 0; i < CPetProperty::kMindVariableCount; ++i) {
                // Mind variables are numbered from 21 in the failure message. Variable 29 is index
                // 8, which starts at 50 for every kind.
                if (i == 29 - 21)
                    ASSERT_EQ(p.MindVariable(i), 50);
                else
                    ASSERT_TRUE(Within(p.MindVariable(i), want.mind)) << 21 + i;
            }
            ASSERT_EQ(p.Taste(), want.taste);
            ASSERT_EQ(p.Kind(), kind->code);
            ASSERT_TRUE(p.IsValid());
            longestTrip = std::max(longestTrip, p.TripLength());
        }
        // The hamster's reversed bounds reach far past 840 minutes.
        if (std::string(want.letters) == "HAM") {
            EXPECT_GT(longestTrip, 1000);
        }
    }
}

TEST(PetCreationTest, ChartAndFixedStartingValues) {
    const PetKindInfo& bear = *FindPetKind(PetKind::kBear);
    Random rng(1);
    // The chart is passed directly. Its first three values become condition, happiness and brains.
    // Dirt is 100 - 30 = 70.
    const CPetProperty p = CreatePet(bear, {61, 72, 83, 30}, rng);
    EXPECT_EQ(p.Condition(), 61);
    EXPECT_EQ(p.Happiness(), 72);
    EXPECT_EQ(p.Brains(), 83);
    EXPECT_EQ(p.Dirt(), 70);  // the fourth value is looks, dirt is its complement
    EXPECT_EQ(p.FullRecord(), 1);
    EXPECT_EQ(p.RoomX(), 210);
    EXPECT_EQ(p.RoomY(), 118);
    // A created pet starts with 0 pocket money, while a default-constructed record holds 100.
    EXPECT_EQ(p.PocketMoney(), 0);
    for (double v : {double(p.DeliveryCount()), double(p.OutFlag()), double(p.LetterProgress()),
                     p.Counter(0), p.Counter(3), double(p.Treasure()), double(p.LifeStage()),
                     double(p.RunawayCount()), double(p.ReservedByte())})
        EXPECT_EQ(v, 0);
    // What the user enters later keeps its default until then.
    EXPECT_EQ(p.PetName(), CPetProperty{}.PetName());
    EXPECT_EQ(p.Sex(), PetSex::kUndetermined);

    // The same seed gives the same pet.
    Random a(99), b(99);
    // Equal seeds must give equal charts and pets, compared field by field through the record's
    // equality.
    EXPECT_EQ(CreatePet(bear, DrawPetChart(bear, a), a), CreatePet(bear, DrawPetChart(bear, b), b));
}

TEST(PetCreationTest, ChartValuesFollowTheKind) {
    // The chart of the nearly fixed mechanical kind stays in its narrow band.
    const PetKindInfo& meca = *FindPetKind(PetKind::kMeca);
    Random rng(3);
    for (int n = 0; n < 100; ++n) {
        const PetChart c = DrawPetChart(meca, rng);
        // The first two chart values stay within 50 to 51 and the last two within 48 to 50.
        ASSERT_TRUE(c[0] >= 50 && c[0] <= 51 && c[1] >= 50 && c[1] <= 51);
        ASSERT_TRUE(c[2] >= 48 && c[2] <= 50 && c[3] >= 48 && c[3] <= 50);
    }
}

}  // namespace
}  // namespace mk
