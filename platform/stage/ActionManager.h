#pragma once

// ActionManager: steps every running action once a tick (the director's scheduler
// calls update before any timer). It retains each target while the target has
// actions. Actions added during a tick take their first step on the next one;
// actions removed during a tick (also from inside an action's own call) are
// stopped at once and dropped when the tick ends.

#include "stage/Create.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stage {

class Action;
class Node;

class ActionManager : public Ref {
    STAGE_CREATABLE
public:
    static ActionManager* create() { return stage::create<ActionManager>(); }
    ~ActionManager() override;

    // Starts the action on the target now (startWithTarget); it steps from the next tick.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    size_t numberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

protected:
    ActionManager();
    bool init() { return true; }

private:
    struct Running;
    struct Entry;

    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, Running& running);
    void sweep();

    std::unordered_map<const Node*, std::unique_ptr<Entry>> m_entries;
    std::vector<Entry*> m_order;
    uint64_t m_tick = 0;
    bool m_updating = false;
    bool m_needsSweep = false;
};

} // namespace stage
