// The main menu on the desktop host with the packaged 27-day plan, in the HDPI
// class (480 x 800). Drag frame: a finger moves the carousel by a few points (the
// cards rescale) and the frame is drawn. Open: a new menu scene is built and
// entered (the plan read, three cards filled, the progress laid out), as after
// every workout.

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "desktop/host/DesktopHost.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "screens/Screens.h"
#include "screens/mainmenu/MainMenu.h"
#include "stage/AutoreleasePool.h"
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

struct Menu {
    BenchApp app;
    stage::Renderer renderer;

    bool open()
    {
        if (!app.open("velora-mainmenu-bench"))
            return false;
        return DAO::sharedObject()->getTrainingCountForTrainingType(1) == 27;
    }

    void touch(int phase, int id, stage::Point at)
    {
        stage::Point p = app.view->convertDesignPointToFrame(at);
        if (phase == 0)
            app.view->handleTouchesBegin(1, &id, &p.x, &p.y);
        else if (phase == 1)
            app.view->handleTouchesMove(1, &id, &p.x, &p.y);
        else
            app.view->handleTouchesEnd(1, &id, &p.x, &p.y);
    }
};

void BM_CarouselDragFrame(benchmark::State& state)
{
    Menu menu;
    if (!menu.open()) {
        state.SkipWithError("the main menu could not be opened");
        return;
    }
    auto* director = stage::Director::sharedDirector();
    director->runWithScene(MainMenu::scene());
    director->mainLoop(1.0f / 60);
    // The finger stays down and moves to and fro across the middle card.
    const stage::Point start(240, 420);
    int id = 1;
    menu.touch(0, id, start);
    float x = start.x;
    float step = -4;
    menu.touch(1, id, {x - 10, start.y}); // past the drag threshold
    for (auto _ : state) {
        x += step;
        if (x < 140 || x > 340)
            step = -step;
        menu.touch(1, id, {x, start.y});
        director->mainLoop(1.0f / 60);
        menu.renderer.renderRunningScene();
        benchmark::DoNotOptimize(menu.renderer.data());
    }
    menu.touch(2, id, {x, start.y});
}

void BM_OpenMainMenu(benchmark::State& state)
{
    Menu menu;
    if (!menu.open()) {
        state.SkipWithError("the main menu could not be opened");
        return;
    }
    auto* director = stage::Director::sharedDirector();
    for (auto _ : state) {
        director->replaceScene(MainMenu::scene());
        director->mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(director->getRunningScene());
    }
}

} // namespace

BENCHMARK(BM_CarouselDragFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
