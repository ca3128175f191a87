// A fresh pet record for a chosen kind: the creation values the setup page writes, drawn
// by the range rule, and the chart of four values the setup page offers for a kind.
#pragma once

#include <array>
#include <cstdint>

#include "base/Random.h"
#include "pet/PetKindTable.h"
#include "pet/PetProperty.h"

namespace mk {

// The setup page's four chart values in its order: condition, happiness, brains and
// looks, each 0..100 (50 when the user moves nothing).
using PetChart = std::array<std::int32_t, 4>;

// Four values drawn from the kind's chart ranges, as the page shows them.
PetChart DrawPetChart(const PetKindInfo& kind, Random& rng);

// The record a new pet of this kind starts with. Names, sex, owner address and the two
// times keep their defaults: the caller fills them from what the user entered.
CPetProperty CreatePet(const PetKindInfo& kind, const PetChart& chart, Random& rng);

}  // namespace mk
