#pragma once

// Shared by the toolkit tests: a director with a view of a chosen frame size set up
// as the app sets it up for that frame's screen class (design resolution, policy,
// content scale, picture search paths over the build's resource root), a running
// scene, and fingers that go through the view in frame pixels. Time moves only in
// 1/60 s frames of the simulation clock.

#include "app/ScreenClasses.h"

#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/FontCache.h"
#include "stage/Scene.h"
#include "stage/SpriteFrameCache.h"
#include "stage/TextureCache.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& files = stage::FileUtils::shared();
        m_savedRoot = files.getResourceRoot();
        m_savedPaths = files.getSearchPaths();
        useFrame(480, 800);
    }

    void TearDown() override
    {
        director()->reset();
        scene = nullptr;
        view = nullptr;
        stage::AutoreleasePool::shared().drain();
        dropCaches();
        auto& files = stage::FileUtils::shared();
        files.setResourceRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
        files.purgeCachedEntries();
    }

    // A fresh director and running scene for a frame of width x height pixels.
    void useFrame(float width, float height)
    {
        director()->reset();
        scene = nullptr;
        stage::AutoreleasePool::shared().drain();
        dropCaches();
        const int screenClass = ScreenClasses::forFrameWidth(width);
        auto& files = stage::FileUtils::shared();
        files.setResourceRoot(VELORA_BUILD_RESOURCE_ROOT);
        files.setSearchPaths(ScreenClasses::searchPaths(screenClass));
        files.purgeCachedEntries();
        view = stage::View::create();
        view->setFrameSize(width, height);
        director()->setOpenGLView(view);
        const stage::Size design = ScreenClasses::designSize(screenClass);
        view->setDesignResolutionSize(design.width, design.height, ScreenClasses::policy(screenClass));
        director()->setContentScaleFactor(ScreenClasses::contentScaleFactor(screenClass, width));
        scene = stage::Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }

    static stage::Director* director() { return stage::Director::sharedDirector(); }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(1.0f / 60);
    }

    // Fingers, placed in design points and sent as the window sends them.
    void down(stage::Point p, int id = 0) { send(&stage::View::handleTouchesBegin, p, id); }
    void move(stage::Point p, int id = 0) { send(&stage::View::handleTouchesMove, p, id); }
    void up(stage::Point p, int id = 0) { send(&stage::View::handleTouchesEnd, p, id); }
    void cancel(stage::Point p, int id = 0) { send(&stage::View::handleTouchesCancel, p, id); }
    void tap(stage::Point p, int id = 0)
    {
        down(p, id);
        up(p, id);
    }

    stage::RefPtr<stage::View> view;
    stage::RefPtr<stage::Scene> scene;

private:
    using Handler = void (stage::View::*)(int, const int[], const float[], const float[]);
    void send(Handler handler, stage::Point design, int id)
    {
        const stage::Point frame = view->convertDesignPointToFrame(design);
        ((*view).*handler)(1, &id, &frame.x, &frame.y);
    }

    static void dropCaches()
    {
        stage::TextureCache::destroyInstance();
        stage::SpriteFrameCache::destroyInstance();
        stage::FontCache::destroyInstance();
    }

    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

} // namespace uitest
