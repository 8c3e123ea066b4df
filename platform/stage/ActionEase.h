#pragma once

// ActionEase: wraps a timed action and reshapes its progress curve. Subclasses
// override update(t) and hand the eased progress to the inner action.

#include "stage/ActionInterval.h"
#include "stage/RefPtr.h"

namespace stage {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> m_inner;
};

} // namespace stage
