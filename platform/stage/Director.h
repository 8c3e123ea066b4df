#pragma once

// Director: the one object that runs the scenes. It keeps the scene stack, the
// scheduler, the action manager and the touch dispatcher, and mainLoop(dt) is one
// frame:
//   1. the simulation clock advances by dt (always, so host time runs on);
//   2. if animating and not paused: the scheduler ticks (actions first, then timers);
//   3. if animating: a scene change asked for during the frame is applied, then the
//      render callback, if any, draws the running scene;
//   4. the autorelease pool is drained, always: an object nobody retained is gone
//      after its frame even while the animation is stopped (in the background);
//   5. after end(), the next frame exits and cleans up every scene instead.
//
//   auto* director = stage::Director::sharedDirector();
//   director->setOpenGLView(view);
//   director->runWithScene(LoaderController::scene());
//   director->replaceScene(stage::TransitionMoveInR::create(0.2f, MainMenu::scene()));
//   director->mainLoop(1.0f / 60);
//
// Scene changes take effect in step 3. Without a transition, the scene that goes
// gets onExitTransitionDidStart and onExit (and cleanup when it is replaced or
// popped, not when something is pushed over it), then the new one gets onEnter and
// onEnterTransitionDidFinish. With a transition, see TransitionScene.
//
// Popping with a transition of your own: popSceneNoRun() drops the top entry (it
// keeps running until the change), getTopScene() is the scene now below, and
// replaceTopScene(transition) puts the transition in the top entry and makes it the
// next scene; setSendCleanupToScene(true) first so the popped scene is cleaned up.

#include "stage/Geometry.h"
#include "stage/RefPtr.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace stage {

class ActionManager;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

class Director {
public:
    static Director* sharedDirector();
    static Director* getInstance() { return sharedDirector(); }

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Scene stack.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    // With one scene left, ends the director.
    void popScene();
    void popSceneNoRun();
    void replaceTopScene(Scene* scene);
    Scene* getTopScene() const;
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getNextScene() const { return m_nextScene; }
    const std::vector<RefPtr<Scene>>& getScenesStack() const { return m_scenesStack; }
    size_t getScenesCount() const { return m_scenesStack.size(); }
    // Whether the scene being replaced gets cleanup; replace and pop set it, push
    // clears it.
    void setSendCleanupToScene(bool cleanup) { m_sendCleanupToScene = cleanup; }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // Asks the next frame to exit every scene and stop; isEnded() is true from now.
    void end();
    bool isEnded() const { return m_ended; }

    // One frame; see above.
    void mainLoop(float dt);
    // Seconds until a frame has work: 0 with a scene change, a running action or a
    // per-frame update pending; else until the next timer; Scheduler::kNothingDue
    // when nothing ticks. A frame loop may sleep that long, or until input comes.
    double secondsUntilNextTick() const;
    // The dt of the frame being run (or last run).
    float getDeltaTime() const { return m_deltaTime; }
    void startAnimation() { m_animating = true; }
    void stopAnimation() { m_animating = false; }
    bool isAnimating() const { return m_animating; }
    // Paused: frames apply scene changes and draw but tick no timer or action.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // The frame interval the host should call mainLoop at.
    float getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(float seconds);

    // Drawing only on change. Every change to what is on screen grows one revision:
    // nodes, sprites, labels and textures do it in their setters (so actions and
    // touches, which go through them, do too), and so does a scene change. A
    // renderer that already drew the current revision skips the frame. Anything
    // else that paints over the frame (a host overlay such as the map, a drawing
    // that animates itself) calls setNeedsRedraw(); it may be called from any
    // thread.
    static void setNeedsRedraw() noexcept { s_redrawRevision.fetch_add(1, std::memory_order_relaxed); }
    static uint64_t getRedrawRevision() noexcept { return s_redrawRevision.load(std::memory_order_relaxed); }

    // Draws the running scene at the end of each animated frame (the window sets it).
    void setRenderCallback(std::function<void(Scene*)> render) { m_render = std::move(render); }

    // The view; setting it hands it the touch dispatcher.
    void setOpenGLView(View* view);
    View* getOpenGLView() const { return m_view; }
    // The design resolution (the frame size before one is set); zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(float factor);

    // Caches live in the drawing code: it registers how to purge them.
    int addPurgeCachedDataHook(std::function<void()> hook);
    void removePurgeCachedDataHook(int id);
    void purgeCachedData();

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }

    // For tests: exits and cleans up every scene now, drops all timers, actions,
    // touch delegates and the view, drains the pool, and restores every setting.
    // The scheduler, action manager and dispatcher objects stay the same.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    void purgeScenes();
    void restoreSettings();

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    RefPtr<TouchDispatcher> m_touchDispatcher;
    RefPtr<View> m_view;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<RefPtr<Scene>> m_scenesStack;
    std::vector<std::pair<int, std::function<void()>>> m_purgeHooks;
    std::function<void(Scene*)> m_render;
    int m_nextHookId = 1;
    float m_deltaTime = 0;
    float m_animationInterval = 1.0f / 60;
    float m_contentScaleFactor = 1;
    bool m_sendCleanupToScene = false;
    bool m_animating = true;
    bool m_paused = false;
    bool m_ended = false;
    bool m_purgeInNextLoop = false;
    inline static std::atomic<uint64_t> s_redrawRevision{1};
};

} // namespace stage
