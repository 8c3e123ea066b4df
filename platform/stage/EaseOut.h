#pragma once

// EaseOut: starts fast and slows down towards the end: progress t becomes
// t^(1/rate). t = 1 stays exactly 1.
//
//   scene->runAction(stage::EaseOut::create(stage::MoveTo::create(0.2f, {w, 0}), 2.0f));

#include "stage/ActionEase.h"
#include "stage/Create.h"

namespace stage {

class EaseOut : public ActionEase {
    STAGE_CREATABLE
public:
    static EaseOut* create(ActionInterval* action, float rate) { return stage::create<EaseOut>(action, rate); }

    void update(float t) override;
    float getRate() const { return m_rate; }

protected:
    EaseOut() = default;
    bool init(ActionInterval* action, float rate);

    float m_rate = 2;
};

} // namespace stage
