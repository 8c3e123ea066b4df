/*
 * Keeps a stack of scenes and drives them one frame at a time. The stack methods edit only the
 * stack, m_nextScene and a few flags, while m_runningScene stays as it was until mainLoop reaches
 * setNextScene, so code in the middle of a tick never loses its scene under it. Ending works the
 * same way: a flag makes the following frame run purgeScenes. The scheduler also carries the
 * action manager's update, so whatever empties the scheduler has to register that update again.
 */
#include "stage/Director.h"

#include "stage/ActionManager.h"
#include "stage/AutoreleasePool.h"
#include "stage/Log.h"
#include "stage/Scene.h"
#include "stage/Scheduler.h"
#include "stage/SimulationClock.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/TransitionScene.h"
#include "stage/View.h"

#include <algorithm>
#include <climits>

namespace stage {

namespace {
// Actions step before every other update and timer.
constexpr int kActionManagerPriority = INT_MIN;

// The manager's pointer is also the key of the entry: secondsUntilNextTick passes the same pointer
// to leave this entry out of its answer.
void scheduleActionManager(Scheduler& scheduler, ActionManager* manager)
{
    scheduler.scheduleUpdate(
        manager, kActionManagerPriority, [manager](float dt) { manager->update(dt); }, false);
}
} // namespace

// The first call builds the object. Nothing the constructor runs may call back here, because
// re-entering the initialization of a local static is undefined behaviour.
Director* Director::sharedDirector()
{
    // Never destroyed: scenes and timers may outlive static destruction order.
    static Director* director = new Director();
    return director;
}

Director::Director()
{
    m_scheduler = Scheduler::create();
    m_actionManager = ActionManager::create();
    m_touchDispatcher = TouchDispatcher::create();
    scheduleActionManager(*m_scheduler, m_actionManager);
}

Director::~Director() = default;

// --- scene stack ---

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    // m_runningScene is still null before the first frame, so the stack is tested too; that
    // catches a second call made before any frame ran.
    if (m_runningScene || !m_scenesStack.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        log("Director::pushScene: no scene");
        return;
    }
    // A push revives an ended director and cancels a purge that no frame has carried out yet.
    m_ended = false;
    m_purgeInNextLoop = false;
    m_sendCleanupToScene = false;
    m_scenesStack.emplace_back(scene);
    m_nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    if (m_scenesStack.empty()) {
        pushScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    // With A and B stacked and B running, replacing with C gives A, C at once, yet B runs on until
    // the frame's change. If D replaces C before then, C is never entered.
    m_scenesStack.back() = scene;
    m_nextScene = scene;
}

void Director::popScene()
{
    if (m_scenesStack.empty())
        return;
    m_scenesStack.pop_back();
    // The last scene is still held by m_runningScene, so it lives until the purge exits it.
    if (m_scenesStack.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_scenesStack.back();
}

void Director::popSceneNoRun()
{
    if (!m_scenesStack.empty())
        m_scenesStack.pop_back();
}

void Director::replaceTopScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceTopScene: no scene");
        return;
    }
    // The cleanup flag is left alone here, unlike in replaceScene, so the caller's choice stands.
    if (m_scenesStack.empty())
        m_scenesStack.emplace_back(scene);
    else
        m_scenesStack.back() = scene;
    m_nextScene = scene;
}

Scene* Director::getTopScene() const { return m_scenesStack.empty() ? nullptr : m_scenesStack.back().get(); }

void Director::end()
{
    m_ended = true;
    m_purgeInNextLoop = true;
}

void Director::setNextScene()
{
    // Emptied before any callback runs, so a scene change requested from onExit or onEnter
    // survives and is applied in the next frame. The two local references keep both scenes alive
    // throughout.
    RefPtr<Scene> next = std::exchange(m_nextScene, nullptr);
    RefPtr<Scene> previous = m_runningScene;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;

    // A transition takes over the exit of the scene it leaves.
    if (previous && !nextIsTransition && previous != next && previous->isRunning()) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (m_sendCleanupToScene)
            previous->cleanup();
    }
    // Set before onEnter, so the entering scene already finds itself as the running one.
    m_runningScene = next;
    setNeedsRedraw();
    // A scene that a transition brought in has been entered already.
    if (next && !next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::purgeScenes()
{
    m_nextScene = nullptr;
    if (RefPtr<Scene> running = m_runningScene) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    RefPtr<Scene> running = std::exchange(m_runningScene, nullptr);
    // Scenes below the running one were left without cleanup when something was
    // pushed over them; they go now, top first.
    auto stack = std::move(m_scenesStack);
    // The entries now live in a local vector, so a cleanup that touches the scene stack cannot
    // invalidate the loop below.
    m_scenesStack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (*it != running)
            (*it)->cleanup();
    // The references go one by one from the top down, so upper scenes are released before those
    // beneath them.
    running = nullptr;
    while (!stack.empty())
        stack.pop_back();
}

// --- the frame ---

void Director::mainLoop(float dt)
{
    SimulationClock::shared().advance(dt);
    m_deltaTime = dt;
    if (m_purgeInNextLoop) {
        // Cleared first, so an end() called during the purge is kept for another frame.
        m_purgeInNextLoop = false;
        purgeScenes();
        m_scheduler->unscheduleAll();
        scheduleActionManager(*m_scheduler, m_actionManager);
        m_actionManager->removeAllActions();
        m_touchDispatcher->removeAllDelegates();
        AutoreleasePool::shared().drain();
        return;
    }
    if (m_animating) {
        if (!m_paused)
            m_scheduler->update(dt);
        if (m_nextScene)
            setNextScene();
        if (m_render && m_runningScene)
            m_render(m_runningScene);
    }
    AutoreleasePool::shared().drain();
}

double Director::secondsUntilNextTick() const
{
    // A pending purge comes before the animation test because mainLoop runs it even when stopped
    // or paused.
    if (m_purgeInNextLoop || m_nextScene)
        return 0;
    if (!m_animating || m_paused)
        return Scheduler::kNothingDue;
    if (m_actionManager->numberOfRunningActions() > 0)
        return 0;
    // The action manager's update is always there; with no action it does nothing.
    return m_scheduler->secondsUntilDue(m_actionManager);
}

void Director::setAnimationInterval(float seconds)
{
    // Zero, negative and NaN values fail this test and leave the old interval in place.
    if (seconds > 0)
        m_animationInterval = seconds;
}

// --- view ---

void Director::setOpenGLView(View* view)
{
    m_view = view;
    if (view)
        view->setTouchDispatcher(m_touchDispatcher);
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Point Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Point(); }

void Director::setContentScaleFactor(float factor)
{
    if (factor > 0)
        m_contentScaleFactor = factor;
}

// --- caches ---

int Director::addPurgeCachedDataHook(std::function<void()> hook)
{
    // Ids only grow, so removing a stale id cannot hit a newer hook.
    int id = m_nextHookId++;
    m_purgeHooks.emplace_back(id, std::move(hook));
    return id;
}

void Director::removePurgeCachedDataHook(int id)
{
    std::erase_if(m_purgeHooks, [id](auto& entry) { return entry.first == id; });
}

void Director::purgeCachedData()
{
    // Iterates over a copy, since a hook may add or remove hooks; one removed during the run is
    // still called this time. Empty functions are skipped because calling one throws.
    auto hooks = m_purgeHooks;
    for (auto& [id, hook] : hooks)
        if (hook)
            hook();
}

// --- tests ---

void Director::restoreSettings()
{
    // These values repeat the member initializers in the class and must change together with them.
    m_deltaTime = 0;
    m_animationInterval = 1.0f / 60;
    m_contentScaleFactor = 1;
    m_sendCleanupToScene = false;
    m_animating = true;
    m_paused = false;
    m_ended = false;
    m_purgeInNextLoop = false;
}

void Director::reset()
{
    // Scenes go first, while the scheduler, actions and view are still in place for their exit
    // callbacks; the calls after it sweep up what remains. Registered purge hooks survive a reset.
    purgeScenes();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    scheduleActionManager(*m_scheduler, m_actionManager);
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->setDispatchEvents(true);
    if (m_view)
        m_view->setTouchDispatcher(nullptr);
    m_view = nullptr;
    m_render = nullptr;
    // Runs after the scenes' callbacks, so a flag they set, for instance through end(), does not
    // leak past the reset.
    restoreSettings();
    AutoreleasePool::shared().drain();
}

} // namespace stage
