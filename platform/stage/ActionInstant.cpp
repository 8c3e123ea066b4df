/*
 * Does all its work in the first step after a start; starting again rearms it.
 */
#include "stage/ActionInstant.h"

namespace stage {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt)
{
    if (m_done)
        return;
    // Set before update, so a step made from inside update does nothing.
    m_done = true;
    update(1);
}

} // namespace stage
