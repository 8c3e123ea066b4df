/*
 * Keeps the running actions grouped by target node and steps them in the order their targets were
 * added. Removal only marks a slot and stops its action; a sweep erases the marked slots and
 * emptied entries later, once no loop is walking the lists. That lets a step or a stop add and
 * remove actions freely. The map owns the entries, while the order list holds plain pointers to
 * them, so both have to be cleaned together.
 */
#include "stage/ActionManager.h"

#include "stage/Action.h"
#include "stage/Log.h"
#include "stage/Node.h"

#include <algorithm>

namespace stage {

struct ActionManager::Running {
    RefPtr<Action> action;
    // The tick in which the action was added; update uses it to hold back actions added during its
    // own pass.
    uint64_t addedTick = 0;
    bool removed = false;
};

struct ActionManager::Entry {
    RefPtr<Node> target;
    std::vector<Running> actions;
    bool paused = false;
    // Set when live drops to 0. A dead entry is hidden from lookups but stays in both lists until
    // the sweep, and a new action can revive it before then.
    bool dead = false;
    // The number of slots not marked removed; it can be lower than actions.size() until the sweep.
    size_t live = 0;
};

// Defined here because destroying the map's entries needs the complete Entry type.
ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = m_entries.find(target);
    return it == m_entries.end() || it->second->dead ? nullptr : it->second.get();
}

// The paused argument counts only for a new or revived entry; a target that already has live
// actions keeps its own state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    // One instance cannot run twice at once, since it holds a single target and its own progress.
    if (action->getTarget()) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    auto it = m_entries.find(target);
    Entry* entry = nullptr;
    if (it == m_entries.end()) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        fresh->paused = paused;
        entry = fresh.get();
        m_entries.emplace(target, std::move(fresh));
        m_order.push_back(entry);
    } else {
        entry = it->second.get();
        if (entry->dead) {
            entry->dead = false;
            entry->paused = paused;
        }
    }
    // Listed before it is started, so that code run by the start can already find the action here.
    entry->actions.push_back({action, m_tick, false});
    ++entry->live;
    action->startWithTarget(target);
}

// Outside an update this ends in a sweep that may free both entry and running, so callers must not
// touch either afterwards.
void ActionManager::removeAt(Entry& entry, Running& running)
{
    if (running.removed)
        return;
    // Marked before stop is called, so a stop that removes the same action again returns early and
    // live is not lowered twice.
    running.removed = true;
    --entry.live;
    if (entry.live == 0)
        entry.dead = true;
    m_needsSweep = true;
    // Stop through a local reference: stopping may release the last other one.
    RefPtr<Action> action = running.action;
    if (action->getTarget())
        action->stop();
    if (!m_updating)
        sweep();
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // An action that was never started has no original target, and so finds no entry.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i].action == action && !entry->actions[i].removed) {
            removeAt(*entry, entry->actions[i]);
            return;
        }
}

// Removes only the first live action with this tag; others sharing the tag go on running.
void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (!entry->actions[i].removed && entry->actions[i].action->getTag() == tag) {
            removeAt(*entry, entry->actions[i]);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    bool wasUpdating = m_updating;
    // Without this, removeAt would sweep after the first action and free slots, perhaps the entry
    // itself, while the loop still uses them.
    m_updating = true; // defer the sweep until every action is stopped
    for (size_t i = 0; i < entry->actions.size(); ++i)
        removeAt(*entry, entry->actions[i]);
    // Restored rather than cleared: when called from within a step, the sweep stays with the
    // update in progress.
    m_updating = wasUpdating;
    if (!m_updating && m_needsSweep)
        sweep();
}

void ActionManager::removeAllActions()
{
    // Works on a copy, because each removal may sweep and so change m_order. A target whose entry
    // is gone by its turn is simply not found.
    std::vector<const Node*> targets;
    for (Entry* entry : m_order)
        targets.push_back(entry->target.get());
    for (const Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Entry* entry = find(target);
    if (!entry)
        return nullptr;
    for (auto& running : entry->actions)
        if (!running.removed && running.action->getTag() == tag)
            return running.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    Entry* entry = find(target);
    return entry ? entry->live : 0;
}

// Actions of paused targets are counted too.
size_t ActionManager::numberOfRunningActions() const
{
    size_t count = 0;
    for (Entry* entry : m_order)
        count += entry->dead ? 0 : entry->live;
    return count;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

void ActionManager::update(float dt)
{
    // An action added during tick 6 carries 6 and is skipped for the rest of that pass; it takes
    // its first step in tick 7.
    ++m_tick;
    // Clears the flag and sweeps on leaving the scope, even when a step throws.
    struct Guard {
        ActionManager& manager;
        ~Guard()
        {
            manager.m_updating = false;
            if (manager.m_needsSweep)
                manager.sweep();
        }
    } guard{*this};
    m_updating = true;

    // Entries and action slots are only erased by the sweep, so indexes stay valid;
    // both lists may grow meanwhile.
    for (size_t e = 0; e < m_order.size(); ++e) {
        // The reference survives growth of m_order, since the entries are allocated separately.
        Entry& entry = *m_order[e];
        for (size_t i = 0; i < entry.actions.size(); ++i) {
            // Tested before each action, so a step that pauses its target also holds back that
            // target's remaining actions in this pass.
            if (entry.dead || entry.paused)
                break;
            if (entry.actions[i].removed || entry.actions[i].addedTick == m_tick)
                continue;
            // Keeps the action alive through its own step, even if the step drops the last other
            // reference.
            RefPtr<Action> action = entry.actions[i].action;
            action->step(dt);
            // The step may have removed this action, or added others (the vector
            // may have moved), so look the slot up again.
            Running& running = entry.actions[i];
            if (!running.removed && action->isDone())
                removeAt(entry, running);
        }
    }
}

// References are moved into local lists and released only on return, when both containers are
// consistent again: a destructor that calls back into the manager then meets no half-erased list.
void ActionManager::sweep()
{
    m_needsSweep = false;
    std::vector<RefPtr<Node>> releasedTargets;
    std::vector<RefPtr<Action>> releasedActions;
    for (Entry* entry : m_order) {
        for (auto& running : entry->actions)
            if (running.removed)
                releasedActions.push_back(std::move(running.action));
        std::erase_if(entry->actions, [](const Running& r) { return r.removed; });
    }
    // The plain pointers go first, while the entries they point to still exist; the loop below
    // frees those.
    std::erase_if(m_order, [](Entry* e) { return e->dead; });
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second->dead) {
            releasedTargets.push_back(std::move(it->second->target));
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace stage
