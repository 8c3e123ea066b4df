// One refresh of the run screen (every 0.1 s during a workout: texts, icons,
// buttons, the dial) and one drawn frame of it, on the desktop host with the
// packaged databases, in the HDPI class (480 x 800). Steady: the dial's degree is
// unchanged, as in most refreshes. New degree: the host cuts a new arc every time,
// the worst case (a short stage moves by several degrees a second). Each against
// the same with the frame drawn every time (the renderer's baseline, as before it
// drew only on change).

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QTraining.h"
#include "desktop/host/DesktopHost.h"
#include "engine/QEngine.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "host/exports/Callbacks.h"
#include "screens/Screens.h"
#include "screens/run/QImageManipulation.h"
#include "screens/run/TrainingController.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "stage/View.h"

#include "BenchApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct Screen {
    BenchApp app;
    stage::RefPtr<stage::Scene> scene;
    TrainingController* controller = nullptr;
    stage::Renderer renderer;

    bool open()
    {
        if (!app.open("velora-runscreen-bench"))
            return false;
        QEngine* engine = QEngine::sharedObject();
        QTraining* day = DAO::sharedObject()->getTraining(1, 0);
        if (!day)
            return false;
        engine->initializeWorkout(day->getId());
        scene = TrainingController::scene();
        if (!scene)
            return false;
        stage::Director::sharedDirector()->runWithScene(scene);
        stage::Director::sharedDirector()->mainLoop(1.0f / 60);
        engine->beginWorkout();
        for (auto& child : scene->getChildren())
            if (auto* found = dynamic_cast<TrainingController*>(child.get()))
                controller = found;
        return controller != nullptr;
    }
};

void refreshAndFrame(benchmark::State& state, bool newDegree, bool drawEveryTime = false)
{
    Screen screen;
    screen.renderer.setDrawEveryFrame(drawEveryTime);
    if (!screen.open()) {
        state.SkipWithError("the run screen could not be opened");
        return;
    }
    auto* director = stage::Director::sharedDirector();
    for (auto _ : state) {
        if (newDegree)
            QImageManipulation::clearCache();
        // One frame of 0.1 s: the refresh fires once (and the engine's step when due).
        director->mainLoop(0.1f);
        screen.renderer.renderRunningScene();
        benchmark::DoNotOptimize(screen.renderer.data());
    }
    state.counters["drawn_share"]
        = static_cast<double>(screen.renderer.frameCount()) / static_cast<double>(state.iterations());
}

void BM_RunScreenRefreshAndFrame(benchmark::State& state) { refreshAndFrame(state, false); }
void BM_RunScreenRefreshAndFrameNewDegree(benchmark::State& state) { refreshAndFrame(state, true); }
void BM_RunScreenRefreshAndFrameDrawnEveryTime(benchmark::State& state) { refreshAndFrame(state, false, true); }
void BM_RunScreenRefreshAndFrameNewDegreeDrawnEveryTime(benchmark::State& state) { refreshAndFrame(state, true, true); }

} // namespace

BENCHMARK(BM_RunScreenRefreshAndFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScreenRefreshAndFrameNewDegree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScreenRefreshAndFrameDrawnEveryTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScreenRefreshAndFrameNewDegreeDrawnEveryTime)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
