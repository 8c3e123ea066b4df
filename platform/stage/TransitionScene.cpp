#include "stage/TransitionScene.h"

#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/TouchDispatcher.h"

namespace stage {

bool TransitionScene::init(float duration, Scene* scene)
{
    if (!scene) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    Director* director = Director::sharedDirector();
    if (scene == director->getRunningScene()) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    if (!Scene::init())
        return false;
    m_duration = duration > 0 ? duration : 0;
    m_inScene = scene;
    m_outScene = director->getRunningScene();
    if (!m_outScene) {
        // Nothing to leave: stand in an empty scene, so subclasses need no checks.
        m_outScene = Scene::create();
        m_outScene->onEnter();
    }
    sceneOrder();
    return true;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // No taps on half-shown screens: a second tap could open a screen twice.
    Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
    m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
}

void TransitionScene::onExit()
{
    Scene::onExit();
    Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
    if (m_outScene->isRunning())
        m_outScene->onExit();
    if (m_sendCleanupToScene)
        m_outScene->cleanup();
    m_inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() { Scene::cleanup(); }

void TransitionScene::finish()
{
    for (Scene* scene : {m_inScene.get(), m_outScene.get()}) {
        scene->setVisible(true);
        scene->setPosition(0, 0);
        scene->setScale(1);
        scene->setRotation(0);
    }
    Director* director = Director::sharedDirector();
    // Taken before replaceScene sets the flag for the transition itself.
    m_sendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_inScene);
}

} // namespace stage
