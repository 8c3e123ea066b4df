// CPU time of `velora run --speed 1` in a window: the run screen at a phone's pace
// under a virtual X server (Xvfb, started here on a free display), for a minute by
// default (VELORA_CPU_SECONDS to change it). The program's own user and system time
// come from getrusage of the reaped child (wait4), so the X server's work is not
// counted. Not part of ctest: it takes the minute it measures.
//
//   build/bin/bench_window_cpu            # cpu_percent: share of one core

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

pid_t spawn(std::vector<std::string> args, const std::string& display)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(126);
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(args[0].c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

double seconds()
{
    const char* text = std::getenv("VELORA_CPU_SECONDS");
    const double value = text ? std::atof(text) : 60;
    return value > 0 ? value : 60;
}

void BM_MinuteInAWindowAtRealSpeed(benchmark::State& state)
{
    char name[32];
    std::snprintf(name, sizeof name, ":%d", 200 + static_cast<int>(getpid() % 500));
    const std::string display = name;
    pid_t server = spawn({XVFB_PROGRAM, display, "-screen", "0", "800x1000x24", "-nolisten", "tcp"}, "");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    char pattern[] = "/tmp/velora-cpu-XXXXXX";
    if (server <= 0 || !mkdtemp(pattern)) {
        state.SkipWithError("no X server or temporary folder");
        return;
    }
    const double length = seconds();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t run = spawn({VELORA_PROGRAM, "run", "--day", "1", "--speed", "1", "--data", pattern}, display);
        std::this_thread::sleep_for(std::chrono::duration<double>(length));
        int status = 0;
        rusage usage{};
        const bool endedEarly = wait4(run, &status, WNOHANG, &usage) == run;
        // In a window SIGTERM closes it as the close button does.
        if (!endedEarly) {
            kill(run, SIGTERM);
            wait4(run, &status, 0, &usage);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        state.SetIterationTime(wall);
        state.counters["cpu_seconds"] = cpu;
        state.counters["cpu_percent"] = 100 * cpu / wall;
        if (endedEarly)
            state.SkipWithError("velora run ended before it was stopped");
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(pattern);
}

} // namespace

BENCHMARK(BM_MinuteInAWindowAtRealSpeed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_MAIN();
