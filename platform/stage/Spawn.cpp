/*
 * Runs actions side by side by giving each the elapsed seconds as a fraction of its own duration.
 * An action that ends early is marked in m_finished and left alone from then on, by update() as
 * well as by stop().
 */
#include "stage/Spawn.h"

#include <algorithm>

namespace stage {

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        m_actions.emplace_back(action);
        duration = std::max(duration, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(duration);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (auto& action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) {
            // Marked before the call, so that a stop() reached again from inside it passes this
            // action by.
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    Node* target = m_target;
    float now = t * m_duration;
    for (size_t i = 0; i < m_actions.size() && m_target == target; ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction& action = *m_actions[i];
        float duration = action.getDuration();
        if (t >= 1 || duration <= 0 || now >= duration) {
            action.update(1);
            // update(1) may have stopped the whole spawn, and this action with it; it must not be
            // stopped twice.
            if (!m_finished[i]) {
                m_finished[i] = true;
                action.stop();
            }
        } else {
            action.update(now / duration);
        }
    }
}

} // namespace stage
