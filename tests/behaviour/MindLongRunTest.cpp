// Long runs of a fresh pet's mind: every statistic and mind variable stays within
// 0..100. Set MK_MIND_STUDY=1 to print the distribution of behaviours per kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "base/Random.h"
#include "behaviour/PetMind.h"
#include "pet/PetCreation.h"
#include "pet/PetProperty.h"

namespace mk {
namespace {

constexpr int kDecisions = 10000;

std::string KindName(std::int32_t code) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8)
        name += static_cast<char>((code >> shift) & 0xFF);
    return name;
}

std::string Describe(const std::map<int, int>& counts) {
    std::string text;
    for (const auto& [behaviour, n] : counts) {
        char item[32];
        std::snprintf(item, sizeof item, " %d:%.1f%%", behaviour, n * 100.0 / kDecisions);
        text += item;
    }
    return text;
}

struct LongRun {
    std::map<int, int> counts;  // decisions per behaviour
    int longestRun = 0;         // most decisions in a row with the same behaviour
};

// 10,000 decisions of a new pet of the kind, as the setup page makes it when the user
// moves no slider; every statistic and mind variable is checked after each one.
LongRun RunFreshPet(const PetKindInfo& kind) {
    LongRun result;
    Random random(7);
    CPetProperty pet = CreatePet(kind, PetChart{50, 50, 50, 50}, random);
    PetMind mind(pet, PetMind::NewTables(random));
    int run = 0;
    int previous = -1;
    for (int i = 0; i < kDecisions; ++i) {
        const MindDecision d = mind.Step();
        ++result.counts[d.behaviour];
        run = d.behaviour == previous ? run + 1 : 1;
        result.longestRun = std::max(result.longestRun, run);
        previous = d.behaviour;
        // Checked quietly: a failure message per decision would cost more than the run.
        bool inRange = true;
        for (int code = 10; code <= 40; ++code) {
            if (code > 16 && code < 21)
                continue;
            const double v = pet.ReadByCode(code);
            inRange = inRange && v >= 0 && v <= 100;
        }
        if (!inRange) {
            ADD_FAILURE() << "decision " << i << " left a value outside 0..100: " << pet;
            break;
        }
    }
    return result;
}

TEST(MindLongRunTest, FreshPetsOfEveryKindStayInRange) {
    const bool study = std::getenv("MK_MIND_STUDY") != nullptr;
    for (const PetKindInfo& kind : PetKindTable()) {
        const std::string name = KindName(kind.code);
        SCOPED_TRACE(name);
        const LongRun run = RunFreshPet(kind);
        if (study) {
            std::printf("%s (longest run %d):%s\n", name.c_str(), run.longestRun,
                        Describe(run.counts).c_str());
        }
    }
}

// What a healthy pet does over a long run. Not achieved yet, so kept disabled as the
// measure of the open fault: with this seed a fresh RABI never has a cell past its
// threshold, so it only stands still, and standing still drifts too little to change
// that; the kinds whose mind variables start at 0 doze but never go to bed or to the
// toilet, as later, heavier cells keep winning over the bed and toilet cells.
TEST(MindLongRunTest, DISABLED_FreshPetsKeepAVariedLife) {
    for (const PetKindInfo& kind : PetKindTable()) {
        SCOPED_TRACE(KindName(kind.code));
        const LongRun run = RunFreshPet(kind);
        const std::map<int, int>& counts = run.counts;
        const std::string distribution = Describe(counts);
        EXPECT_TRUE(counts.count(40) > 0) << "never goes to bed:" << distribution;
        EXPECT_TRUE(counts.count(17) > 0) << "never dozes:" << distribution;
        EXPECT_TRUE(counts.count(56) + counts.count(14) > 0)
            << "never goes to the toilet:" << distribution;
        EXPECT_GE(counts.size(), 12u) << "too few behaviours:" << distribution;
        for (const auto& [behaviour, n] : counts)
            EXPECT_LE(n, kDecisions * 3 / 10) << "behaviour " << behaviour << distribution;
    }
}

}  // namespace
}  // namespace mk
