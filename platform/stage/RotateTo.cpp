/*
 * Fixes the turn when the action starts, from the angle the node has then, and interpolates along
 * it.
 */
#include "stage/RotateTo.h"

#include "stage/Node.h"

#include <cmath>

namespace stage {

bool RotateTo::init(float duration, float degrees)
{
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    float delta = std::fmod(m_end - m_start, 360.0f);
    // fmod keeps the sign: from 350 to 10 the difference is -340, which becomes 20.
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
    m_delta = delta;
}

void RotateTo::update(float t)
{
    if (m_target)
        m_target->setRotation(t >= 1 ? m_end : m_start + m_delta * t);
}

} // namespace stage
