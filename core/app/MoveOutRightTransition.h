#pragma once

// MoveOutRightTransition: closing a screen. The running screen slides off to the
// right, decelerating, over the incoming one, which stays still beneath it.
//
//   director->replaceScene(MoveOutRightTransition::create(0.2f, below));

#include "stage/TransitionScene.h"

class MoveOutRightTransition : public stage::TransitionScene {
    STAGE_CREATABLE
public:
    static MoveOutRightTransition* create(float duration, stage::Scene* scene)
    {
        return stage::create<MoveOutRightTransition>(duration, scene);
    }

    void onEnter() override;

protected:
    MoveOutRightTransition() = default;
    bool init(float duration, stage::Scene* scene) { return stage::TransitionScene::init(duration, scene); }
    // The outgoing screen is drawn on top: it is the one that moves.
    void sceneOrder() override { m_isInSceneOnTop = false; }
};
