#pragma once

// SceneFlow: how screens open and close. They open sliding in from the right, either
// pushed over the calling screen or replacing it, and close sliding out to the
// right, either back to the screen they were pushed from or to a new main menu.
// Every transition lasts 0.2 seconds.
//
//   SceneFlow::pushScene(TipsListController::scene());
//   SceneFlow::popSceneWithTransition();      // back to the screen below
//   SceneFlow::backToMainMenu();

#include "stage/Scene.h"

class SceneFlow {
public:
    SceneFlow() = delete;

    static constexpr float TransitionDuration = 0.2f;

    // Both ignore a null scene (a screen that failed to build), with a log line.
    static void pushScene(stage::Scene* scene);
    static void replaceScene(stage::Scene* scene);
    // Drops the top scene and slides it out over the one below; with no scene below,
    // ends the director.
    static void popSceneWithTransition();
    // Slides the running screen out over a new main menu, which replaces it.
    static void backToMainMenu();
};
