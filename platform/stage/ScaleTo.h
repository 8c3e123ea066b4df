#pragma once

// ScaleTo: scales a node to the given x and y scales.
//
//   button->runAction(stage::ScaleTo::create(0.1f, 1.2f));

#include "stage/ActionInterval.h"
#include "stage/Create.h"

namespace stage {

class ScaleTo : public ActionInterval {
    STAGE_CREATABLE
public:
    static ScaleTo* create(float duration, float scale) { return stage::create<ScaleTo>(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY)
    {
        return stage::create<ScaleTo>(duration, scaleX, scaleY);
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool init(float duration, float scaleX, float scaleY);

    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

} // namespace stage
