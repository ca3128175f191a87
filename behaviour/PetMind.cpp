#include "behaviour/PetMind.h"

#include <cmath>

#include "base/Random.h"
#include "behaviour/EffectLists.h"
#include "pet/PetProperty.h"
#include "pet/PetRhythm.h"

namespace mk {
namespace {

// Mind variable 28 is the pet's patience with one cell winning over and over.
constexpr int kPatienceCode = 28;
// What each repeated win of the same cell costs.
constexpr double kPatienceStep = 15;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

int WholePart(double activation) {
    // Activations are kept within 0..100, so the conversion cannot overflow.
    return static_cast<int>(std::trunc(activation));
}

}  // namespace

PreferenceRanking RankPreferences(const CAspT& table) {
    const auto ratio = [&](int b) { return table.preferences[At(b)].Ratio(); };
    PreferenceRanking ranking;
    for (int b = 1; b < kBehaviourCount; ++b) {
        if (ratio(b) > ratio(ranking.best))
            ranking.best = b;
    }
    // The runner-up comes from a scan of its own in which later equals win, so among
    // equal favourites the runner-up is the second to last of them.
    int best = 0;
    int second = -1;
    for (int b = 1; b < kBehaviourCount; ++b) {
        if (ratio(b) >= ratio(best)) {
            second = best;
            best = b;
        } else if (second < 0 || ratio(b) >= ratio(second)) {
            second = b;
        }
    }
    ranking.second = second;
    return ranking;
}

PetMind::PetMind(CPetProperty& pet, const MindTableSet& tables)
    : m_pet(pet),
      m_weights(tables.weights),
      m_preferences(tables.preferences),
      m_patience(pet.ReadByCode(kPatienceCode)) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        m_cells[i] = std::make_unique<RMindCell>(pet, tables.cells[i]);
        m_weightSums[i] = m_weights[i].Sum();
    }
}

MindTableSet PetMind::NewTables(Random& random) {
    return BuildDefaultMind(DrawPersonality([&random] { return random.Next15(); }));
}

MindDecision PetMind::Decide() {
    int firing[kMindCellCount];
    int count = 0;
    for (int i = 0; i < kMindCellCount; ++i) {
        RMindCell& cell = *m_cells[At(i)];
        cell.Evaluate();
        if (cell.Enabled() && cell.Fires())
            firing[count++] = i;
    }
    if (count == 0)
        return MindDecision{-1, m_behaviour, m_strength};

    int winner = firing[count - 1];
    if (count == 1) {
        m_behaviour = RankPreferences(m_preferences[At(winner)]).best;
    } else {
        // Only the last two firing cells compete; the heavier weight table wins and the
        // earlier cell takes a tie.
        const int earlier = firing[count - 2];
        if (m_weightSums[At(earlier)] >= m_weightSums[At(winner)])
            winner = earlier;
        const PreferenceRanking ranking = RankPreferences(m_preferences[At(winner)]);
        if (winner == m_lastCell) {
            m_patience -= kPatienceStep;
            if (m_patience > 0) {
                m_behaviour = ranking.best;
            } else {
                m_behaviour = ranking.second;
                m_patience = m_pet.ReadByCode(kPatienceCode);
            }
        } else {
            m_behaviour = ranking.best;
        }
    }
    m_strength = WholePart(m_cells[At(winner)]->Activation());
    m_lastCell = winner;
    return MindDecision{winner, m_behaviour, m_strength};
}

MindDecision PetMind::Step() {
    const MindDecision decision = Decide();
    ApplyEffectList(decision.behaviour, m_pet);
    return decision;
}

MindDecision PetMind::StepAndWait() {
    const MindDecision decision = Step();
    int waited = 0;
    int interval = 0;
    do {
        interval = RhythmTick(m_pet, 1);
        ++waited;
    } while (waited < interval);
    return decision;
}

MindTableSet PetMind::Tables() const {
    MindTableSet tables;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        tables.cells[i] = m_cells[i]->Definition();
    tables.weights = m_weights;
    tables.preferences = m_preferences;
    return tables;
}

const RMindCell& PetMind::Cell(int index) const {
    return *m_cells[At(index >= 0 && index < kMindCellCount ? index : 0)];
}

}  // namespace mk
