/*
 * Moves a node along a straight line, computing each position from the recorded start rather than
 * adding up steps, so rounding errors do not build up.
 */
#include "stage/MoveBy.h"

#include "stage/Node.h"

namespace stage {

bool MoveBy::init(float duration, Point delta)
{
    m_positionDelta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
    m_endPosition = m_startPosition + m_positionDelta;
}

void MoveBy::update(float t)
{
    if (!m_target)
        return;
    // From (100, 50) with delta (-40, 0), t = 0.5 gives (80, 50).
    Point position = t >= 1 ? m_endPosition : m_startPosition + m_positionDelta * t;
    m_target->setPosition(position);
    m_previousPosition = position;
}

} // namespace stage
