// The publish records of a workout with many points (one fix a second over five
// stages): Runkeeper's path of maps and MapMyRun's route text, built each time a
// workout is sent, on the main loop; and the desktop host's outbox text of the
// Runkeeper record. Each should cost the same per point at every size.

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "desktop/host/SocialServices.h"
#include "engine/ConnectedSystems.h"
#include "host/Value.h"
#include "stage/AutoreleasePool.h"
#include "stage/RefPtr.h"

#include <benchmark/benchmark.h>

namespace {

stage::RefPtr<QTrainingLog> workout(int points)
{
    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    log->setDuration(points);
    log->setDistance(points * 3);
    log->setTimeStamp(1700000000.5);
    auto* stages = stage::Array<QTrainingExerciseLog>::create();
    for (int s = 0; s < 5; ++s) {
        QTrainingExerciseLog* stageLog = QTrainingExerciseLog::create();
        auto* gps = stage::Array<QGPSLog>::create();
        for (int i = s * points / 5; i < (s + 1) * points / 5; ++i) {
            QGPSLog* p = QGPSLog::create();
            p->setLatitude(52.5 + i * 1e-5);
            p->setLongitude(13.25 + i * 1e-5);
            p->setAltitude(34);
            p->setTimeStamp(1700000000.0 + i);
            gps->add(p);
        }
        stageLog->setGpsData(gps);
        stages->add(stageLog);
    }
    log->setExersises(stages);
    stage::AutoreleasePool::shared().drain();
    return log;
}

// Time per point, the figure that must not grow with the workout.
void perPoint(benchmark::State& state)
{
    state.counters["per_point"]
        = benchmark::Counter(static_cast<double>(state.range(0)),
                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runkeeper(benchmark::State& state)
{
    auto log = workout(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConnectedSystems::runkeeperRecord(log));
    perPoint(state);
}

void mapMyRun(benchmark::State& state)
{
    auto log = workout(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConnectedSystems::mmrRecord(log));
    perPoint(state);
}

void runkeeperOutboxText(benchmark::State& state)
{
    const host::Value record(ConnectedSystems::runkeeperRecord(workout(static_cast<int>(state.range(0)))));
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop::SocialServices::toJson(record));
    perPoint(state);
}

} // namespace

BENCHMARK(runkeeper)->Arg(1800)->Arg(7200)->Arg(14400)->Unit(benchmark::kMillisecond);
BENCHMARK(mapMyRun)->Arg(1800)->Arg(7200)->Arg(14400)->Unit(benchmark::kMillisecond);
BENCHMARK(runkeeperOutboxText)->Arg(1800)->Arg(7200)->Arg(14400)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
