#pragma once

// FiniteTimeAction: an action with a duration in seconds (0 for instant ones), the
// kind that sequences and spawns are made of.

#include "stage/Action.h"

namespace stage {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    FiniteTimeAction() = default;

    float m_duration = 0;
};

} // namespace stage
