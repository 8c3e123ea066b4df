/*
 * Puts the shared director under a test's control. useFrame derives the design size, policy,
 * content scale and search paths from one screen class and installs a new view, runFrames then
 * steps the main loop by hand, and Finger feeds touches into that view. The director, the search
 * paths and the texture cache are shared, so a later useFrame replaces what an earlier one set.
 */
#include "SceneDriver.h"

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "host/Bridge.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

stage::RefPtr<stage::View> useFrame(int width, int height)
{
    const int screenClass = ScreenClasses::forFrameWidth(static_cast<float>(width));
    stage::RefPtr<stage::View> view = stage::View::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    const stage::Size design = ScreenClasses::designSize(screenClass);
    // The policy is worked out from the view's frame size, so setFrameSize has to come before
    // this.
    view->setDesignResolutionSize(design.width, design.height,
                                  ScreenClasses::policy(screenClass, view->getFrameSize()));
    auto* director = stage::Director::sharedDirector();
    director->setOpenGLView(view);
    director->setContentScaleFactor(ScreenClasses::contentScaleFactor(screenClass, static_cast<float>(width)));
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(VELORA_BUILD_RESOURCE_ROOT);
    files.setSearchPaths(ScreenClasses::searchPaths(screenClass));
    stage::TextureCache::getInstance()->removeAllTextures();
    return view;
}

void runFrames(double seconds)
{
    // Rounded to the nearest frame: 0.5 s gives 30 frames, while 0.001 s rounds to 0 and is raised
    // to 1.
    const int count = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    auto* director = stage::Director::sharedDirector();
    for (int i = 0; i < count; ++i)
        director->mainLoop(1.0f / 60);
}

void closeScenes()
{
    stage::Director::sharedDirector()->reset();
    stage::AutoreleasePool::shared().drain();
}

void closeStoreAndHost(const std::filesystem::path& dir)
{
    DAO::resetForTests();
    host::setBackend(nullptr);
    // With an error code, a folder that cannot be removed throws nothing and the teardown still
    // finishes.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void Finger::press(stage::Point at)
{
    stage::Point p = m_view->convertDesignPointToFrame(at);
    // The first press has id 1. move and release send the stored id again, so they continue the
    // latest press.
    int id = ++m_id;
    m_view->handleTouchesBegin(1, &id, &p.x, &p.y);
}

void Finger::move(stage::Point to)
{
    stage::Point p = m_view->convertDesignPointToFrame(to);
    int id = m_id;
    m_view->handleTouchesMove(1, &id, &p.x, &p.y);
}

void Finger::release(stage::Point at)
{
    stage::Point p = m_view->convertDesignPointToFrame(at);
    int id = m_id;
    m_view->handleTouchesEnd(1, &id, &p.x, &p.y);
}

void Finger::tap(stage::Point at)
{
    press(at);
    release(at);
}

} // namespace testsupport
