#pragma once

// RotateTo: turns a node to an angle (degrees, clockwise) the short way round, and
// ends with the rotation set to exactly that angle.

#include "stage/ActionInterval.h"
#include "stage/Create.h"

namespace stage {

class RotateTo : public ActionInterval {
    STAGE_CREATABLE
public:
    static RotateTo* create(float duration, float degrees) { return stage::create<RotateTo>(duration, degrees); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool init(float duration, float degrees);

    float m_start = 0;
    float m_delta = 0;
    float m_end = 0;
};

} // namespace stage
