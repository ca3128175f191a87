#include "pet/PetCreation.h"

namespace mk {
namespace {

// Mind variable 29 is the pet's patience with repeating itself; every kind starts
// with the same.
constexpr int kPatienceIndex = 29 - 21;
constexpr double kStartingPatience = 50;
constexpr std::int16_t kStartX = 210;
constexpr std::int16_t kStartY = 118;

std::int32_t Draw(Random& rng, DrawRange r) {
    return rng.Range(r.lo, r.hi);
}

}  // namespace

PetChart DrawPetChart(const PetKindInfo& kind, Random& rng) {
    PetChart chart{};
    for (std::size_t i = 0; i < chart.size(); ++i)
        chart[i] = Draw(rng, kind.chart[i]);
    return chart;
}

CPetProperty CreatePet(const PetKindInfo& kind, const PetChart& chart, Random& rng) {
    CPetProperty p;
    p.SetFullRecord(1);
    p.SetKind(kind.code);
    p.SetTripLength(Draw(rng, kind.tripLength));
    p.SetHealth(Draw(rng, kind.health));
    p.SetRestlessness(Draw(rng, kind.restlessness));
    p.SetHunger(100 - Draw(rng, kind.hungerComplement));
    p.SetNextStageThreshold(Draw(rng, kind.nextStageThreshold));
    p.SetCondition(chart[0]);
    p.SetHappiness(chart[1]);
    p.SetBrains(chart[2]);
    p.SetDirt(100 - chart[3]);
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, i == kPatienceIndex ? kStartingPatience : Draw(rng, kind.mind));
    p.SetTaste(kind.taste);
    p.SetRoomPosition(kStartX, kStartY);
    // A new pet starts with nothing in its pockets and no history.
    p.SetPocketMoney(0);
    return p;
}

}  // namespace mk
