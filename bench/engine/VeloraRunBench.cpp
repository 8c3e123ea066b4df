// Wall time of `velora run --day 1 --speed max` through the real run screen: week 1
// day 1 is a 30-minute workout (108,000 frames of 1/60 s), with the recorded run
// replayed at 1 fix a second or the built-in park route, on a fresh data directory
// each time (provisioning and storing included). The same day stretched to four
// hours (every stage eight times as long) runs beside it, so one run shows that
// time grows with the workout's length and no faster. VELORA_BASELINE_PROGRAM adds
// the 30-minute day run by another build beside ours. The workouts also count the
// program's CPU time (cpu_ms, getrusage of the children). BM_HeadlessToTheMenuAndOut
// starts the app headless to its main menu with and without an audio driver;
// BM_Tour times `velora tour` (and the baseline's, when given).

#include "ChildProgram.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool runProgram(const std::string& program, const std::vector<std::string>& args)
{
    return testsupport::ChildProgram::run(program, args).code == 0;
}
bool runVelora(const std::vector<std::string>& args) { return runProgram(VELORA_PROGRAM, args); }

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/velora-bench-XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            fs::remove_all(m_path);
    }
    bool ok() const { return !m_path.empty(); }
    fs::path next() { return m_path / std::to_string(m_count++); }

private:
    fs::path m_path;
    int m_count = 0;
};

// A data folder whose plan has day 1 `factor` times as long.
bool stretchedDayOne(const fs::path& data, int factor)
{
    std::error_code error;
    fs::create_directories(data, error);
    const fs::path plan = data / "qtraining.sqlite";
    if (!fs::copy_file(VELORA_PACKAGED_PLAN, plan, error))
        return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(plan.c_str(), &db) == SQLITE_OK;
    const std::string sql
        = "UPDATE exercises SET duration = duration * " + std::to_string(factor)
          + " WHERE training_id = (SELECT id FROM workingdays WHERE trainingtype = 1 AND sequencenum = 0)";
    ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::vector<std::string> dayOne(const fs::path& data)
{
    return {"run", "--day", "1", "--speed", "max", "--headless", "--data", data.string()};
}

// CPU seconds (user and system) of the children waited for so far.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void workout(benchmark::State& state, bool gpx, const std::string& program = VELORA_PROGRAM)
{
    TempFolder dir;
    if (!dir.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The wall time is the benchmark's; the CPU time of the program beside it, as
    // a shared machine's load stretches the wall more.
    const double cpuBefore = childrenCpuSeconds();
    struct CpuCounter {
        benchmark::State& state;
        double before;
        ~CpuCounter()
        {
            if (state.iterations() > 0)
                state.counters["cpu_ms"]
                    = (childrenCpuSeconds() - before) / static_cast<double>(state.iterations()) * 1000;
        }
    } cpu{state, cpuBefore};
    for (auto _ : state) {
        std::vector<std::string> args = dayOne(dir.next());
        if (gpx)
            args.insert(args.end(), {"--gpx", std::string(VELORA_FIXTURES_DIR) + "/polar-run-1hz.gpx"});
        if (!runProgram(program, args)) {
            state.SkipWithError("velora run failed");
            break;
        }
    }
}

void BM_ThirtyMinuteWorkoutRecordedRun(benchmark::State& state) { workout(state, true); }
void BM_ThirtyMinuteWorkoutParkRoute(benchmark::State& state) { workout(state, false); }

// Each iteration runs the 30-minute day and the 4-hour one; the counters give both
// and their ratio (8 would be exactly linear; the start-up and storing are shared,
// so less is expected).
void BM_FourHoursAgainstThirtyMinutes(benchmark::State& state)
{
    TempFolder dir;
    if (!dir.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double shortSeconds = 0, longSeconds = 0;
    for (auto _ : state) {
        const fs::path shortData = dir.next(), longData = dir.next();
        if (!stretchedDayOne(longData, 8)) {
            state.SkipWithError("cannot stretch the plan");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        const bool shortOk = runVelora(dayOne(shortData));
        auto middle = std::chrono::steady_clock::now();
        const bool longOk = runVelora(dayOne(longData));
        auto end = std::chrono::steady_clock::now();
        if (!shortOk || !longOk) {
            state.SkipWithError("velora run failed");
            break;
        }
        shortSeconds += std::chrono::duration<double>(middle - start).count();
        longSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["thirty_minutes_ms"] = shortSeconds / n * 1000;
        state.counters["four_hours_ms"] = longSeconds / n * 1000;
        state.counters["ratio"] = shortSeconds > 0 ? longSeconds / shortSeconds : 0;
    }
}

// `velora --headless` to the main menu (past the loader's three seconds) and out,
// with the sound of the machine and with SDL_AUDIODRIVER=none, in one iteration:
// nothing plays there, so no audio device should cost anything (ratio near 1).
void BM_HeadlessToTheMenuAndOut(benchmark::State& state)
{
    TempFolder dir;
    if (!dir.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path data = dir.next();
    const std::vector<std::string> args = {"--headless", "--data", data.string()};
    const char* given = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = given ? given : "";
    // Provisioned once: each timed start is a later one.
    if (!runVelora(args)) {
        state.SkipWithError("velora failed");
        return;
    }
    double withSound = 0, withNone = 0;
    for (auto _ : state) {
        if (saved.empty())
            unsetenv("SDL_AUDIODRIVER");
        auto start = std::chrono::steady_clock::now();
        const bool soundOk = runVelora(args);
        auto middle = std::chrono::steady_clock::now();
        setenv("SDL_AUDIODRIVER", "none", 1);
        const bool noneOk = runVelora(args);
        auto end = std::chrono::steady_clock::now();
        if (!soundOk || !noneOk) {
            state.SkipWithError("velora failed");
            break;
        }
        withSound += std::chrono::duration<double>(middle - start).count();
        withNone += std::chrono::duration<double>(end - middle).count();
    }
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["sound_ms"] = withSound / n * 1000;
        state.counters["no_audio_ms"] = withNone / n * 1000;
        state.counters["ratio"] = withNone > 0 ? withSound / withNone : 0;
    }
}

// `velora tour`: every screen in the three screen classes as pictures.
void tour(benchmark::State& state, const std::string& program)
{
    TempFolder dir;
    if (!dir.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        if (!runProgram(program, {"tour", "--shots", dir.next().string()})) {
            state.SkipWithError("velora tour failed");
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(tour, this, std::string(VELORA_PROGRAM))
    ->Name("BM_Tour")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_HeadlessToTheMenuAndOut)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ThirtyMinuteWorkoutRecordedRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ThirtyMinuteWorkoutParkRoute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FourHoursAgainstThirtyMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
int main(int argc, char** argv)
{
    if (const char* baseline = std::getenv("VELORA_BASELINE_PROGRAM"); baseline && *baseline) {
        benchmark::RegisterBenchmark(
            "BM_ThirtyMinuteWorkoutParkRoute/baseline",
            [program = std::string(baseline)](benchmark::State& state) { workout(state, false, program); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark("BM_Tour/baseline", tour, std::string(baseline))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
