#pragma once

// Action: something that changes a node over time, run by the director's action
// manager once node->runAction(action) is called. The manager calls step(dt) every
// tick until isDone(), then stop(). Timed actions map elapsed time to a progress t
// in [0, 1] and call update(t); the last update is exactly t = 1, so every action
// ends exactly on its target values.
//
// An action instance runs on one node at a time; build a new one for each run.

#include "stage/Ref.h"

namespace stage {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action where it is; the manager calls it when the action is done
    // or removed.
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt) { }
    // t is the progress from 0 to 1.
    virtual void update(float t) { }

    // Not retained: the action manager retains the targets of running actions.
    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

} // namespace stage
