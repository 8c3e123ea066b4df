/*
 * Runs an inner action on the wrapper's clock: starting and stopping are passed on, and the inner
 * action gets progress through update, never through step.
 */
#include "stage/ActionEase.h"

namespace stage {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action)
        return false;
    m_inner = action;
    // The wrapper takes over the inner duration, so both span the same time.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { m_inner->update(t); }

} // namespace stage
