#pragma once

// TransitionScene: a scene that runs between two others for a duration and then
// hands over to the incoming one. It takes the director's running scene as the
// outgoing one when it is created. Subclasses animate in onEnter (calling the base
// first) and call finish() when their animation ends.
//
//   director->pushScene(stage::TransitionMoveInR::create(0.2f, next));
//
// The order of callbacks:
//   1. The director starts the transition: transition onEnter, which calls
//      outgoing onExitTransitionDidStart, then incoming onEnter. Both scenes keep
//      running (timers, actions) while the transition plays; touches are not
//      dispatched until it ends.
//   2. finish(): resets both scenes' position, scale and rotation, takes the
//      director's cleanup flag and asks the director to replace the transition
//      with the incoming scene (applied at the end of the same frame's tick).
//   3. The director exits the transition: transition onExitTransitionDidStart,
//      transition onExit, which calls outgoing onExit, then outgoing cleanup when
//      the flag was set (a replace or a pop, not a push), then incoming
//      onEnterTransitionDidFinish. The transition is cleaned up and released.
// The incoming scene is never entered twice.

#include "stage/RefPtr.h"
#include "stage/Scene.h"

namespace stage {

class TransitionScene : public Scene {
    STAGE_CREATABLE
public:
    static TransitionScene* create(float duration, Scene* scene)
    {
        return stage::create<TransitionScene>(duration, scene);
    }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Ends the transition; public so an action's call can reach it.
    virtual void finish();

    // Which scene is drawn over the other; decided by sceneOrder() at creation.
    virtual bool isInSceneOnTop() const { return m_isInSceneOnTop; }
    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }

    void visit(Canvas& canvas) override;

protected:
    TransitionScene() = default;
    // Fails without an incoming scene, or when it is the running scene itself.
    bool init(float duration, Scene* scene);
    // Sets m_isInSceneOnTop; the default draws the incoming scene on top.
    virtual void sceneOrder() { m_isInSceneOnTop = true; }

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0;
    bool m_isInSceneOnTop = true;
    bool m_sendCleanupToScene = false;
};

} // namespace stage
