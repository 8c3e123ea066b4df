// One frame of the director's main loop over a busy headless scene: 2,000 nodes,
// 500 running actions (moves, fades, scales, rotations, eased moves and sequences)
// and 200 timers of mixed intervals. Then the same 2,000 nodes as sprites visited
// and drawn into a 480 x 800 frame: drawn in full, and unchanged (the frame the
// renderer keeps when nothing moved), side by side.

#include "stage/ActionManager.h"
#include "stage/AutoreleasePool.h"
#include "stage/CallFunc.h"
#include "stage/Director.h"
#include "stage/EaseOut.h"
#include "stage/FadeTo.h"
#include "stage/MoveBy.h"
#include "stage/MoveTo.h"
#include "stage/Renderer.h"
#include "stage/RotateTo.h"
#include "stage/ScaleTo.h"
#include "stage/Scene.h"
#include "stage/Scheduler.h"
#include "stage/Sequence.h"
#include "stage/Sprite.h"
#include "stage/Texture2D.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace stage;

namespace {

// Long enough never to finish during a run.
constexpr float kLong = 1e6f;

Action* makeAction(int i)
{
    switch (i % 6) {
    case 0: return MoveTo::create(kLong, {480, 800});
    case 1: return FadeTo::create(kLong, 0);
    case 2: return ScaleTo::create(kLong, 2, 0.5f);
    case 3: return RotateTo::create(kLong, 180);
    case 4: return EaseOut::create(MoveBy::create(kLong, {100, 0}), 2.0f);
    default:
        return Sequence::create(
            {MoveBy::create(0.5f, {1, 0}), CallFunc::create([] {}), MoveBy::create(kLong, {-1, 0})});
    }
}

void BM_MainLoopFrame(benchmark::State& state)
{
    Director* director = Director::sharedDirector();
    director->reset();
    RefPtr<View> view = View::create();
    view->setFrameSize(480, 800);
    director->setOpenGLView(view);

    RefPtr<Scene> scene = Scene::create();
    // 2,000 nodes: 40 groups of 49 leaves, plus the group nodes.
    std::vector<Node*> nodes;
    for (int g = 0; g < 40; ++g) {
        Node* group = Node::create();
        scene->addChild(group, g % 3);
        nodes.push_back(group);
        for (int i = 0; i < 49; ++i) {
            Node* leaf = Node::create();
            leaf->setContentSize({20, 20});
            group->addChild(leaf, i % 5, i);
            nodes.push_back(leaf);
        }
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);

    for (int i = 0; i < 500; ++i)
        nodes[(static_cast<size_t>(i) * 7) % nodes.size()]->runAction(makeAction(i));
    int fired = 0;
    const float intervals[] = {0, 0.05f, 0.1f, 1.0f};
    for (int i = 0; i < 200; ++i)
        nodes[(static_cast<size_t>(i) * 13) % nodes.size()]->schedule(
            "timer" + std::to_string(i), [&fired](float) { ++fired; }, intervals[i % 4]);
    director->mainLoop(1.0f / 60);

    for (auto _ : state)
        director->mainLoop(1.0f / 60);

    state.counters["nodes"] = static_cast<double>(nodes.size() + 1);
    state.counters["actions"] = static_cast<double>(director->getActionManager()->numberOfRunningActions());
    state.counters["timers"] = static_cast<double>(director->getScheduler()->timerCount());
    benchmark::DoNotOptimize(fired);
    director->reset();
}
BENCHMARK(BM_MainLoopFrame)->Unit(benchmark::kMicrosecond);

// 2,000 nodes to visit and draw: 40 groups of 49 small sprites over the frame, one
// texture shared, some turned and faded so every drawing path is taken.
void drawingScene(benchmark::State& state, bool changeEachFrame)
{
    Director* director = Director::sharedDirector();
    director->reset();
    RefPtr<View> view = View::create();
    view->setFrameSize(480, 800);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    director->setOpenGLView(view);
    std::vector<uint8_t> rgba(16 * 16 * 4, 200);
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(std::move(rgba), 16, 16);

    RefPtr<Scene> scene = Scene::create();
    Node* moving = nullptr;
    int count = 1;
    for (int g = 0; g < 40; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g % 8) * 60, static_cast<float>(g / 8) * 160);
        scene->addChild(group, g % 3);
        ++count;
        for (int i = 0; i < 49; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>(i % 7) * 8, static_cast<float>(i / 7) * 20);
            if (i % 5 == 0)
                sprite->setRotation(30);
            if (i % 7 == 0)
                sprite->setOpacity(128);
            group->addChild(sprite, i % 5);
            moving = sprite;
            ++count;
        }
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    Renderer renderer;
    renderer.renderRunningScene();
    float x = 0;
    for (auto _ : state) {
        if (changeEachFrame)
            moving->setPositionX(x += 0.5f);
        renderer.renderRunningScene();
    }
    state.counters["nodes"] = count;
    state.counters["frames_drawn"] = static_cast<double>(renderer.frameCount() - 1);
    director->reset();
}

void BM_VisitAndDraw2000Nodes(benchmark::State& state) { drawingScene(state, true); }
void BM_Unchanged2000NodeFrame(benchmark::State& state) { drawingScene(state, false); }
BENCHMARK(BM_VisitAndDraw2000Nodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unchanged2000NodeFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
