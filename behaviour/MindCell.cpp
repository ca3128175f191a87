#include "behaviour/MindCell.h"

#include <algorithm>
#include <cmath>

#include "pet/PetProperty.h"

namespace mk {
namespace {

double Clamp100(double v) {
    if (!(v > 0))  // also catches NaN
        return 0;
    return std::min(v, 100.0);
}

}  // namespace

RMindCell::RMindCell(const CPetProperty& pet, const CagnT& definition)
    : m_pet(&pet),
      m_definition(definition),
      m_threshold(definition.threshold),
      m_enabled(definition.enabled) {
    for (const MindCondition& c : definition.conditions) {
        const bool seen = std::any_of(m_conditions.begin(), m_conditions.end(),
                                      [&](const MindCondition& k) { return k.code == c.code; });
        if (!seen)
            m_conditions.push_back(c);
    }
}

void RMindCell::LowerActivation(double x) {
    m_activation = Clamp100(m_activation - x);
}

void RMindCell::RaiseActivation(double x) {
    m_activation = Clamp100(m_activation + x);
}

void RMindCell::Evaluate() {
    if (!m_enabled)
        return;
    double sum = 0;
    for (const MindCondition& c : m_conditions) {
        const double value = m_pet->ReadByCode(c.code);
        // A negative condition counts the distance from the top. A damaged table may
        // hold a sign other than +1 or -1; its direction is what counts.
        const double term = c.sign < 0 ? 100 - value : value;
        sum += term * c.Weight();
    }
    // Beyond 100 the sum folds back: being far past a need is not a stronger need.
    if (sum > 100)
        sum = 200 - sum;
    // Counters read by code are unbounded, and a damaged record may hold anything, so
    // whatever comes out is kept within 0..100 (a value that is not a number as 0).
    m_activation = Clamp100(sum);
    m_fires = m_activation - m_threshold > 0;
}

}  // namespace mk
