/*
 * Fixes the end point at creation and derives the delta at the start, leaving the stepping to
 * MoveBy::update.
 */
#include "stage/MoveTo.h"

#include "stage/Node.h"

namespace stage {

bool MoveTo::init(float duration, Point position)
{
    m_endPosition = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    // Skips MoveBy's version, which would overwrite the end position.
    ActionInterval::startWithTarget(target);
    m_startPosition = m_previousPosition = target->getPosition();
    m_positionDelta = m_endPosition - m_startPosition;
}

} // namespace stage
