// Wall time of `velora run --day 1 --speed max`: week 1 day 1 is a 30-minute
// workout (108,000 frames of 1/60 s), with the recorded run replayed at 1 fix a
// second or the built-in park route, on a fresh data directory each time
// (provisioning and storing included).

#include "ChildProgram.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool runVelora(const std::vector<std::string>& args) { return testsupport::ChildProgram::run(VELORA_PROGRAM, args).code == 0; }

void workout(benchmark::State& state, bool gpx)
{
    char pattern[] = "/tmp/velora-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::path dir = pattern;
    int run = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {"run", "--day", "1", "--speed", "max", "--data",
                                         (dir / std::to_string(run++)).string()};
        if (gpx)
            args.insert(args.end(), {"--gpx", std::string(VELORA_FIXTURES_DIR) + "/polar-run-1hz.gpx"});
        if (!runVelora(args)) {
            state.SkipWithError("velora run failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_ThirtyMinuteWorkoutRecordedRun(benchmark::State& state) { workout(state, true); }
void BM_ThirtyMinuteWorkoutParkRoute(benchmark::State& state) { workout(state, false); }

} // namespace

BENCHMARK(BM_ThirtyMinuteWorkoutRecordedRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ThirtyMinuteWorkoutParkRoute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
