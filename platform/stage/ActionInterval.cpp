/*
 * Turns elapsed time into progress, ending on exactly 1; a restart begins again from zero.
 */
#include "stage/ActionInterval.h"

#include "stage/Scheduler.h"

#include <algorithm>

namespace stage {

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void ActionInterval::step(float dt)
{
    if (m_done)
        return;
    m_elapsed += dt;
    float t = 1;
    // With a duration of 0.2, an elapsed 0.05 gives t = 0.25. A duration of 0 fails this test at
    // once, so it is never divided by.
    if (m_elapsed + Scheduler::kTimeEpsilon < m_duration)
        t = static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
    else
        m_done = true;
    update(t);
}

} // namespace stage
