/*
 * Fades opacity linearly from the value the target has when the action starts, not when it was
 * created.
 */
#include "stage/FadeTo.h"

#include "stage/Node.h"

#include <cmath>

namespace stage {

bool FadeTo::init(float duration, uint8_t opacity)
{
    m_toOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!m_target)
        return;
    // Landing on the exact target here also covers t beyond 1.
    if (t >= 1) {
        m_target->setOpacity(m_toOpacity);
        return;
    }
    float value = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * t;
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

} // namespace stage
