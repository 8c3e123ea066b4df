#pragma once

// ActionInstant: an action of no duration; its first step is update(1).

#include "stage/FiniteTimeAction.h"

namespace stage {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() = default;

    bool m_done = false;
};

} // namespace stage
