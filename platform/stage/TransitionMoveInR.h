#pragma once

// TransitionMoveInR: the incoming scene slides in from the right edge over the
// outgoing one, decelerating (ease-out, rate 2), and stops at (0, 0).
//
//   director->replaceScene(stage::TransitionMoveInR::create(0.2f, next));

#include "stage/TransitionScene.h"

namespace stage {

class TransitionMoveInR : public TransitionScene {
    STAGE_CREATABLE
public:
    static TransitionMoveInR* create(float duration, Scene* scene)
    {
        return stage::create<TransitionMoveInR>(duration, scene);
    }

    void onEnter() override;

protected:
    TransitionMoveInR() = default;
};

} // namespace stage
