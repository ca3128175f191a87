// Long runs of a fresh pet's mind, with the body rhythm running between decisions as it
// does for the living pet: every statistic and mind variable stays within 0..100, and
// the pet keeps a varied life. Set MK_MIND_STUDY=1 to print the distribution of
// behaviours per kind and personality.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "base/Random.h"
#include "behaviour/BuiltinMind.h"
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

// 10,000 decisions of a new pet of the kind with the given personality, as the setup
// page makes it when the user moves no slider; every statistic and mind variable is
// checked after each one.
LongRun RunFreshPet(const PetKindInfo& kind, int personality) {
    LongRun result;
    Random random(7);
    CPetProperty pet = CreatePet(kind, PetChart{50, 50, 50, 50}, random);
    PetMind mind(pet, BuildDefaultMind(personality));
    int run = 0;
    int previous = -1;
    for (int i = 0; i < kDecisions; ++i) {
        const MindDecision d = mind.StepAndWait();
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

// Every kind under each of the three personalities. A pet that settles into a few
// behaviours (one taking more than a third of its decisions, or fewer than twelve in
// all), or never goes to bed, dozes or goes to the toilet, shows a fault in the effect
// lists.
TEST(MindLongRunTest, FreshPetsStayInRangeAndKeepAVariedLife) {
    const bool study = std::getenv("MK_MIND_STUDY") != nullptr;
    for (const PetKindInfo& kind : PetKindTable()) {
        for (int personality = 0; personality < kPersonalityCount; ++personality) {
            const std::string name = KindName(kind.code) + "/" + std::to_string(personality);
            SCOPED_TRACE(name);
            const LongRun run = RunFreshPet(kind, personality);
            const std::map<int, int>& counts = run.counts;
            const std::string distribution = Describe(counts);
            if (study) {
                std::printf("%s (longest run %d):%s\n", name.c_str(), run.longestRun,
                            distribution.c_str());
            }
            EXPECT_TRUE(counts.count(40) > 0) << "never goes to bed:" << distribution;
            EXPECT_TRUE(counts.count(17) > 0) << "never dozes:" << distribution;
            EXPECT_TRUE(counts.count(56) + counts.count(14) > 0)
                << "never goes to the toilet:" << distribution;
            EXPECT_GE(counts.size(), 12u) << "too few behaviours:" << distribution;
            // Running away ends a pet after the third time: even a pet nobody looks
            // after must hardly ever do it.
            EXPECT_LE(counts.count(57) ? counts.at(57) : 0, kDecisions / 250)
                << "runs away too often:" << distribution;
            for (const auto& [behaviour, n] : counts)
                EXPECT_LE(n, kDecisions / 3) << "behaviour " << behaviour << distribution;
        }
    }
}

}  // namespace
}  // namespace mk
