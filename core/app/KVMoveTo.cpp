#include "app/KVMoveTo.h"

#include "stage/Node.h"

void KVMoveTo::update(float t)
{
    if (!m_target)
        return;
    // Whatever moved the node since our last step moves our path with it.
    m_startPosition += m_target->getPosition() - m_previousPosition;
    stage::Point position = m_startPosition + m_positionDelta * t;
    if (m_positionDelta.x < 0 && position.x < m_endPosition.x)
        position.x = m_endPosition.x;
    else if (m_positionDelta.x > 0 && position.x > m_endPosition.x)
        position.x = m_endPosition.x;
    if (t >= 1)
        position = m_endPosition;
    m_target->setPosition(position);
    m_previousPosition = position;
}
