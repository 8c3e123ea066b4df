/*
 * Wraps the target scene in a 0.2-second slide and hands the result to the director, which either
 * stacks it or swaps it in. Opening goes through moveIn, which turns a null scene into no action
 * at all. Closing builds the opposite slide around the scene below or around a new main menu.
 */
#include "app/SceneFlow.h"

#include "app/Navigator.h"
#include "app/MoveOutRightTransition.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/TransitionMoveInR.h"

namespace {

stage::Scene* moveIn(stage::Scene* scene, const char* what)
{
    if (!scene) {
        stage::log("SceneFlow: %s without a scene; staying on the current screen", what);
        return nullptr;
    }
    auto* transition = stage::TransitionMoveInR::create(SceneFlow::TransitionDuration, scene);
    // A transition refuses the running scene itself; hand the scene over plainly then.
    return transition ? static_cast<stage::Scene*>(transition) : scene;
}

} // namespace

void SceneFlow::pushScene(stage::Scene* scene)
{
    if (auto* next = moveIn(scene, "push"))
        stage::Director::sharedDirector()->pushScene(next);
}

void SceneFlow::replaceScene(stage::Scene* scene)
{
    if (auto* next = moveIn(scene, "replace"))
        stage::Director::sharedDirector()->replaceScene(next);
}

void SceneFlow::popSceneWithTransition()
{
    auto* director = stage::Director::sharedDirector();
    director->popSceneNoRun();
    // Counted after the pop: a stack of one leaves 0 and ends the director, while a stack of two
    // leaves the scene that the transition below needs as its target.
    if (director->getScenesCount() == 0) {
        director->end();
        return;
    }
    director->setSendCleanupToScene(true);
    stage::Scene* below = director->getTopScene();
    auto* transition = MoveOutRightTransition::create(TransitionDuration, below);
    // The scene below is already on the stack, so its entry is replaced by the transition leading
    // to it; pushing would leave it there twice.
    director->replaceTopScene(transition ? static_cast<stage::Scene*>(transition) : below);
}

void SceneFlow::backToMainMenu()
{
    auto* director = stage::Director::sharedDirector();
    stage::Scene* menu = Navigator::current().mainMenuScene();
    auto* transition = MoveOutRightTransition::create(TransitionDuration, menu);
    director->replaceScene(transition ? static_cast<stage::Scene*>(transition) : menu);
}
