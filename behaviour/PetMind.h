// The mind of one pet: its thirty cells with their weight and preference tables, and
// the choice of a behaviour at each decision, with patience for a cell that keeps
// winning.
#pragma once

#include <array>
#include <memory>

#include "behaviour/BuiltinMind.h"
#include "behaviour/MindCell.h"

namespace mk {

class CPetProperty;
class Random;

// The outcome of one decision. cell is -1 when no cell fired; the behaviour and its
// strength are then those of the previous decision.
struct MindDecision {
    int cell = -1;
    int behaviour = 0;
    int strength = 0;

    bool operator==(const MindDecision&) const = default;
};

class PetMind {
  public:
    // The mind reads and changes the given pet for as long as it lives.
    PetMind(CPetProperty& pet, const MindTableSet& tables);
    PetMind(const PetMind&) = delete;
    PetMind& operator=(const PetMind&) = delete;

    // A new pet's tables: the built-in mind under a personality drawn from random.
    static MindTableSet NewTables(Random& random);

    // Evaluates every cell and chooses the behaviour; changes nothing in the pet.
    MindDecision Decide();
    // One decision followed by the chosen behaviour's effect list.
    MindDecision Step();
    // A decision as the living pet makes it when nothing else happens: Step, then the
    // body rhythm runs tick by tick until the next decision is due. Health and condition
    // follow the rhythm, which is what keeps a pet's mind from settling.
    MindDecision StepAndWait();

    // The tables to store: each cell with its threshold, flag and conditions as held.
    MindTableSet Tables() const;

    const RMindCell& Cell(int index) const;
    int LastCell() const { return m_lastCell; }
    double Patience() const { return m_patience; }
    int Behaviour() const { return m_behaviour; }
    int Strength() const { return m_strength; }

  private:
    CPetProperty& m_pet;
    std::array<std::unique_ptr<RMindCell>, kMindCellCount> m_cells;
    std::array<CAesT, kMindCellCount> m_weights;
    std::array<CAspT, kMindCellCount> m_preferences;
    std::array<std::int64_t, kMindCellCount> m_weightSums = {};
    int m_lastCell = -1;
    double m_patience;
    // Until a cell first fires the pet just stands, which lets time pass for it.
    int m_behaviour = 0;
    int m_strength = 0;
};

// A cell's favourite behaviour and the runner-up (positions 1..59 less one).
// Ties go to the earlier position for the best; for the runner-up to the later one.
struct PreferenceRanking {
    int best = 0;
    int second = 0;
};
PreferenceRanking RankPreferences(const CAspT& table);

}  // namespace mk
