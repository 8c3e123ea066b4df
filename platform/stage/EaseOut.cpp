/*
 * Bends progress along a power curve before handing it to the wrapped action: rate 2 turns 0.25
 * into 0.5.
 */
#include "stage/EaseOut.h"

#include <cmath>

namespace stage {

bool EaseOut::init(ActionInterval* action, float rate)
{
    // Written negated so NaN fails too.
    if (!(rate > 0))
        return false;
    m_rate = rate;
    return initWithAction(action);
}

void EaseOut::update(float t) { m_inner->update(t >= 1 ? 1.0f : std::pow(t, 1 / m_rate)); }

} // namespace stage
