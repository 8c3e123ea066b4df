/*
 * Interpolates each axis from the scale found at the start to the one given at init.
 */
#include "stage/ScaleTo.h"

#include "stage/Node.h"

namespace stage {

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!m_target)
        return;
    // At the end the exact values are set, free of rounding error.
    bool end = t >= 1;
    m_target->setScaleX(end ? m_endX : m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(end ? m_endY : m_startY + (m_endY - m_startY) * t);
}

} // namespace stage
