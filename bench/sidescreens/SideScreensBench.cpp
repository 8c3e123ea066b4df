// What opening the tips list and the side menu costs, in the HDPI class with the
// packaged databases: the list's two header queries (each row's header from the
// language's table, or from English when the language lacks it) and the rows in
// sight; the side menu's panel with its entries and header. Russian shows the
// normal case; the fallback case removes every Russian row first.

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "desktop/host/DesktopHost.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "screens/Screens.h"
#include "screens/sidemenu/SlidingMenuView.h"
#include "screens/tips/TipsListController.h"
#include "stage/Application.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/SimulationClock.h"
#include "stage/View.h"

#include "BenchApp.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

struct LanguageOnly : stage::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

struct Store {
    BenchApp app;
    LanguageOnly application;

    bool open(bool withoutRussian)
    {
        auto dropRussian = [](const std::filesystem::path& dir) {
            sqlite3* db = nullptr;
            sqlite3_open((dir / "tips.sqlite").c_str(), &db);
            sqlite3_exec(db, "DELETE FROM ru", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        };
        if (!app.open("velora-side-bench",
                      withoutRussian ? BenchApp::Preparation(dropRussian) : BenchApp::Preparation()))
            return false;
        stage::Application::setCurrentLanguage(stage::LanguageType::Russian);
        return true;
    }
};

void openTipsList(benchmark::State& state, bool withoutRussian)
{
    Store store;
    if (!store.open(withoutRussian)) {
        state.SkipWithError("no store");
        return;
    }
    for (auto _ : state) {
        stage::RefPtr<TipsListController> list = TipsListController::create();
        benchmark::DoNotOptimize(list.get());
        stage::AutoreleasePool::shared().drain();
    }
}

void BM_TipsListOpen(benchmark::State& state) { openTipsList(state, false); }
void BM_TipsListOpenEnglishFallback(benchmark::State& state) { openTipsList(state, true); }

void BM_SideMenuPanel(benchmark::State& state)
{
    Store store;
    if (!store.open(false)) {
        state.SkipWithError("no store");
        return;
    }
    for (auto _ : state) {
        stage::RefPtr<SlidingMenuView> panel = SlidingMenuView::createMenu();
        benchmark::DoNotOptimize(panel.get());
        stage::AutoreleasePool::shared().drain();
    }
}

} // namespace

BENCHMARK(BM_TipsListOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TipsListOpenEnglishFallback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideMenuPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
