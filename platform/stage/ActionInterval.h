#pragma once

// ActionInterval: an action that runs for its duration. step(dt) adds dt to the
// elapsed time and calls update(elapsed / duration); once the duration is reached
// (within Scheduler::kTimeEpsilon, so twelve 1/60 s frames make 0.2 s) it calls
// update(1) exactly and is done. Subclasses override startWithTarget and update.

#include "stage/FiniteTimeAction.h"

namespace stage {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double m_elapsed = 0;
    bool m_done = false;
};

} // namespace stage
