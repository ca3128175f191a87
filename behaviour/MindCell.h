// A mind cell: watches a weighted set of the pet's variables and fires when their sum
// passes its threshold. RAgent is the interface every cell offers to the pet's mind.
#pragma once

#include <cstdint>
#include <vector>

#include "behaviour/MindTables.h"

namespace mk {

class CPetProperty;

// The operations of a mind agent, declared in the order of their table slots.
class RAgent {
  public:
    virtual double Activation() const = 0;
    virtual ~RAgent() = default;
    // Moves the activation by x, kept within 0..100.
    virtual void LowerActivation(double x) = 0;
    virtual void RaiseActivation(double x) = 0;
    virtual void Evaluate() = 0;
    virtual bool Fires() const = 0;
};

class RMindCell : public RAgent {
  public:
    // The cell reads the pet it is given for as long as it lives.
    RMindCell(const CPetProperty& pet, const CagnT& definition);

    double Activation() const override { return m_activation; }
    void LowerActivation(double x) override;
    void RaiseActivation(double x) override;
    // Does nothing while the cell is disabled: a disabled cell never fires.
    void Evaluate() override;
    bool Fires() const override { return m_fires; }

    double Threshold() const { return m_threshold; }
    bool Enabled() const { return m_enabled; }
    // The conditions evaluated: those of the definition, a repeated code dropped.
    const std::vector<MindCondition>& Conditions() const { return m_conditions; }
    // The cell in its stored form. Conditions are given back exactly as defined
    // (repeats included), so writing a cell back never changes its stored values.
    const CagnT& Definition() const { return m_definition; }

  private:
    const CPetProperty* m_pet;
    CagnT m_definition;
    std::vector<MindCondition> m_conditions;
    double m_activation = 0;
    double m_threshold;
    bool m_enabled;
    bool m_fires = false;
};

}  // namespace mk
