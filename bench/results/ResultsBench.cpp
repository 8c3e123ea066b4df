// The results screen of a 4-hour workout with a fix every second (14,400 points):
// built, shown (its map handed to the host point by point) and drawn once with the
// map over the frame. The history of 5,000 stored workouts: built and shown, and
// one frame of scrolling it, drawn. HDPI class (480 x 800), packaged databases,
// the desktop host.

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpsUtilsHost.h"
#include "host/Bridge.h"
#include "host/ResourceRoot.h"
#include "screens/Screens.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/results/ResultsController.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/SimulationClock.h"
#include "stage/View.h"

#include "BenchApp.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each benchmark opens its own Store, fills it, and then runs scenes through the shared Director
// and draws them with the Store's renderer. The long workout is saved through the DAO, while the
// many short ones go by SQL straight into the log database in the app's folder, so the Store must
// be open before either. The two opening benchmarks build and tear down a scene in each iteration;
// the scrolling one keeps a single scene and moves its table.
struct Store {
    BenchApp app;
    stage::Renderer renderer;

    bool open()
    {
        if (!app.open("velora-results-bench"))
            return false;
        return true;
    }
};

// Four hours in 16 stages of 15 minutes, running and walking by turns, a fix a
// second on a slow spiral.
int storeLongWorkout()
{
    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    log->settrainingId(1);
    log->settrainingType(1);
    log->setTimeStamp(1700000000);
    log->setPercentCompleted(100);
    auto* stages = stage::Array<QTrainingExerciseLog>::create();
    // Runs on across the stages, so time stamps and the spiral have no break between them: 16 x
    // 900 gives the 14,400 points that the results benchmark checks for.
    int second = 0;
    for (int s = 0; s < 16; ++s) {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseId(1);
        stage->setExerciseType(s % 2 ? ExerciseTypeWalk : ExerciseTypeRun);
        stage->setDuration(900);
        stage->setDistance(2000);
        stage->setRepeats(1);
        auto* points = stage::Array<QGPSLog>::create();
        for (int i = 0; i < 900; ++i, ++second) {
            auto* point = QGPSLog::create();
            // The angle is in radians and the radius in degrees. By the last fix, second 14399,
            // the angle is about 24, nearly four turns, and the radius has grown from 0.002 to
            // about 0.0164.
            const double a = second / 600.0, r = 0.002 + second * 1e-6;
            point->setLatitude(52.5 + r * std::sin(a));
            point->setLongitude(13.4 + r * std::cos(a));
            point->setAltitude(40);
            point->setTimeStamp(1700000000 + second);
            point->setDistanceFromPrevious(2.2);
            point->setSpeed(2.2);
            points->add(point);
        }
        stage->setGpsData(points);
        stages->add(stage);
    }
    log->setExersises(stages);
    // The totals are set by hand and must match the stages: 16 x 900 seconds and 16 x 2000 of
    // distance.
    log->setDuration(14400);
    log->setDistance(32000);
    DAO::sharedObject()->saveTraining(log);
    // Read only after the save; the caller opens the results scene with this id.
    return log->getId();
}

bool storeManyWorkouts(const std::filesystem::path& dir, int count)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / DatabaseFiles::kLogDatabase).c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction for all rows; otherwise SQLite would commit, and sync to disk, once for
    // every insert.
    std::string sql = "BEGIN;";
    // The workouts are a day apart. Row 4999 gets 2,031,913,600, which still fits a 32-bit int; a
    // count above 6,337 would overflow it. Every tenth row is marked deleted, 500 of 5,000, which
    // leaves the 4,500 that the history's label speaks of.
    for (int i = 0; i < count; ++i)
        sql += "INSERT INTO traininglog(training_id, timestamp, distance, duration, training_type, competedPercent, "
               "sequenceNum, deleted) VALUES (1, "
               + std::to_string(1600000000 + i * 86400) + ", " + std::to_string(3000 + i % 900) + ", "
               + std::to_string(1500 + i % 600) + ", 1, 100, 0, " + (i % 10 == 0 ? "1" : "0") + ");";
    sql += "COMMIT;";
    // sqlite3_exec stops at the first statement that fails. COMMIT is then not reached, and
    // closing the connection rolls the rows back, so the store gets all of them or none.
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

void BM_OpenResultsOfFourHourWorkout(benchmark::State& state)
{
    Store store;
    if (!store.open()) {
        state.SkipWithError("no store");
        return;
    }
    // Stored once, before the loop, so the time covers showing the workout and not saving it.
    const int id = storeLongWorkout();
    auto* director = stage::Director::sharedDirector();
    for (auto _ : state) {
        stage::RefPtr<stage::Scene> scene = ResultsController::scene(id, false);
        director->runWithScene(scene);
        // One tick lets the director enter the scene before it is drawn.
        director->mainLoop(1.0f / 60);
        store.renderer.renderRunningScene();
        benchmark::DoNotOptimize(store.renderer.data());
        // With fewer points on the map the time would stand for less work, so the run is reported
        // as an error instead.
        if (desktop::GpsUtilsHost::shared().map().points.size() != 14400) {
            state.SkipWithError("the map did not get every point");
            break;
        }
        // The teardown is inside the timed loop. After the reset and the drain, the RefPtr still
        // holds the scene until the end of the iteration, so each round starts without the last
        // one's tree.
        director->reset();
        stage::AutoreleasePool::shared().drain();
    }
    state.SetLabel("14,400 points, map drawn");
}
BENCHMARK(BM_OpenResultsOfFourHourWorkout)->Unit(benchmark::kMillisecond);

void BM_OpenHistoryOfManyWorkouts(benchmark::State& state)
{
    Store store;
    // The order matters: the rows go into a database in the folder that open() sets up, so they
    // are written only if it succeeded.
    if (!store.open() || !storeManyWorkouts(store.app.dir, 5000)) {
        state.SkipWithError("no store");
        return;
    }
    auto* director = stage::Director::sharedDirector();
    for (auto _ : state) {
        stage::RefPtr<stage::Scene> scene = TrainingLogsController::scene();
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        store.renderer.renderRunningScene();
        benchmark::DoNotOptimize(store.renderer.data());
        director->reset();
        stage::AutoreleasePool::shared().drain();
    }
    state.SetLabel("5,000 stored, 4,500 shown");
}
BENCHMARK(BM_OpenHistoryOfManyWorkouts)->Unit(benchmark::kMillisecond);

void BM_ScrollHistoryFrame(benchmark::State& state)
{
    Store store;
    if (!store.open() || !storeManyWorkouts(store.app.dir, 5000)) {
        state.SkipWithError("no store");
        return;
    }
    auto* director = stage::Director::sharedDirector();
    stage::RefPtr<stage::Scene> scene = TrainingLogsController::scene();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    // Relies on the controller being the scene's first child.
    auto* history = dynamic_cast<TrainingLogsController*>(scene->getChildren().front().get());
    KVTableView* table = history->getView()->getTableView();
    // The offset runs from this minimum, one end of the list, up to 0 at the other.
    const float top = table->minContainerOffset().y;
    float y = top;
    for (auto _ : state) {
        // A finger's move of a frame: 37 points, past row boundaries now and then.
        y += 37;
        // Past the end the list jumps back to where it began: with top at -100, y goes -63, -26,
        // and then 11 becomes -100 again. The loop can so run for any number of iterations.
        if (y > 0)
            y = top;
        table->setContentOffset({0, y});
        director->mainLoop(1.0f / 60);
        store.renderer.renderRunningScene();
        benchmark::DoNotOptimize(store.renderer.data());
    }
}
BENCHMARK(BM_ScrollHistoryFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
