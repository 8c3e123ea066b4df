/*
 * Plays actions in turn on one target by turning the progress t of the whole into seconds and
 * comparing these with start times summed up in init(). One update() may finish several actions
 * and begin the next. Between frames only the current index and its started flag are kept; stop()
 * puts the index past the end, which also ends an update() loop still running.
 */
#include "stage/Sequence.h"

namespace stage {

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float start = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        m_actions.emplace_back(action);
        m_starts.push_back(start);
        start += action->getDuration();
    }
    return initWithDuration(start);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    if (m_current < m_actions.size() && m_currentStarted)
        m_actions[m_current]->stop();
    m_current = m_actions.size();
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    Node* target = m_target;
    if (!target)
        return;
    float now = t * m_duration;
    while (m_current < m_actions.size() && m_target == target) {
        FiniteTimeAction& action = *m_actions[m_current];
        if (!m_currentStarted) {
            action.startWithTarget(target);
            m_currentStarted = true;
        }
        float duration = action.getDuration();
        // With durations 0.1 and 0.12, now = 0.15 finishes the first action and gives the second
        // 0.05 / 0.12, about 0.42.
        bool finishes = t >= 1 || duration <= 0 || now >= m_starts[m_current] + duration;
        if (!finishes) {
            action.update((now - m_starts[m_current]) / duration);
            return;
        }
        action.update(1);
        // The action may have stopped this sequence (a call that stops every
        // action of its node): then m_current is already past the end.
        if (m_current < m_actions.size() && m_currentStarted) {
            action.stop();
            ++m_current;
            m_currentStarted = false;
        }
    }
}

} // namespace stage
