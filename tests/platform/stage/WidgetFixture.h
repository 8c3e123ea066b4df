#pragma once

// Shared by the widget tests: a running scene on the 480x800 director of
// StageTest, and fingers that go through the director's touch dispatcher, so
// priorities, claiming and swallowing are the real ones.

#include "StageFixture.h"

#include "stage/AutoreleasePool.h"
#include "stage/Scene.h"

namespace widgettest {

class WidgetTest : public stagetest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        scene = stage::Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override
    {
        fingers.clear();
        scene = nullptr;
        StageTest::TearDown();
        stage::AutoreleasePool::shared().drain();
    }

    static stage::TouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }

    stage::Touch* down(stage::Point p, int id = 0)
    {
        stage::RefPtr<stage::Touch> touch = stage::Touch::create(id, p);
        fingers.push_back(touch);
        dispatcher()->touchesBegan({touch.get()});
        return touch;
    }
    static void move(stage::Touch* touch, stage::Point p)
    {
        touch->moveTo(p);
        dispatcher()->touchesMoved({touch});
    }
    static void up(stage::Touch* touch) { dispatcher()->touchesEnded({touch}); }
    static void cancel(stage::Touch* touch) { dispatcher()->touchesCancelled({touch}); }

    stage::RefPtr<stage::Scene> scene;
    std::vector<stage::RefPtr<stage::Touch>> fingers;
};

} // namespace widgettest
