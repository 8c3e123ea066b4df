// The program in a window under a virtual X server (Xvfb, started here on a free
// display): how soon the first frame shows, and what it costs to sit there. Not
// part of ctest: each idle figure takes the minute it measures.
//
// - FirstFrame: from fork to the window's "first frame shown" log line.
// - MainMenuIdle: the main menu left alone, measured after it settled.
// - WorkoutAtRealSpeed: `velora run --day 1 --speed 1`, from the start.
// cpu_percent is a share of one core (all the program's threads, from
// /proc/PID/task/*/schedstat; the X server's work is not counted); threads and
// rss_mb are read at the end. VELORA_CPU_SECONDS sets the minute;
// VELORA_BASELINE_PROGRAM adds the same runs of another build beside ours.
//
//   build/bin/bench_window_cpu

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs args with DISPLAY set; its stderr goes to errFd when given, else nowhere.
pid_t spawn(std::vector<std::string> args, const std::string& display, int errFd = -1)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout))
            _exit(126);
        if (errFd >= 0)
            dup2(errFd, 2);
        else if (!std::freopen("/dev/null", "w", stderr))
            _exit(126);
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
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

class XServer {
public:
    static const std::string& display()
    {
        static XServer server;
        return server.m_display;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    XServer()
    {
        char name[32];
        std::snprintf(name, sizeof name, ":%d", 200 + static_cast<int>(getpid() % 500));
        m_display = name;
        m_pid = spawn({XVFB_PROGRAM, m_display, "-screen", "0", "800x1000x24", "-nolisten", "tcp"}, "");
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::string m_display;
    pid_t m_pid = -1;
};

double minute()
{
    const char* text = std::getenv("VELORA_CPU_SECONDS");
    const double value = text ? std::atof(text) : 60;
    return value > 0 ? value : 60;
}

// CPU seconds of every thread of pid so far.
double cpuSeconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns)
            total += static_cast<double>(ns) / 1e9;
    }
    return total;
}

// A field of /proc/PID/status ("Threads", "VmRSS" in kB).
double statusField(pid_t pid, const std::string& name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::atof(line.c_str() + name.size() + 1);
    return 0;
}

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/velora-window-XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            fs::remove_all(m_path);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void stop(pid_t pid)
{
    // In a window SIGTERM closes it as the close button does.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// The CPU share over the minute after `settle` seconds.
void sitInAWindow(benchmark::State& state, const std::string& program, std::vector<std::string> args, double settle)
{
    TempFolder data;
    if (data.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    args.insert(args.begin(), program);
    args.insert(args.end(), {"--data", data.path()});
    for (auto _ : state) {
        const pid_t pid = spawn(args, XServer::display());
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const double cpuBefore = cpuSeconds(pid);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(minute()));
        const double cpu = cpuSeconds(pid) - cpuBefore;
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double threads = statusField(pid, "Threads");
        const double rss = statusField(pid, "VmRSS") / 1024;
        const bool alive = waitpid(pid, nullptr, WNOHANG) == 0;
        stop(pid);
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100 * cpu / wall;
        state.counters["threads"] = threads;
        state.counters["rss_mb"] = rss;
        if (!alive)
            state.SkipWithError("velora ended before it was stopped");
    }
}

void mainMenuIdle(benchmark::State& state, const std::string& program)
{
    // The loader's three seconds and the first start's provisioning come first.
    sitInAWindow(state, program, {}, 6);
}

void workoutAtRealSpeed(benchmark::State& state, const std::string& program)
{
    sitInAWindow(state, program, {"run", "--day", "1", "--speed", "1"}, 0);
}

void firstFrame(benchmark::State& state, const std::string& program)
{
    TempFolder data;
    if (data.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The data folder provisioned first, so each timed start is a later one.
    const pid_t provisioning = spawn({program, "--data", data.path()}, XServer::display());
    std::this_thread::sleep_for(std::chrono::seconds(5));
    stop(provisioning);
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const auto start = Clock::now();
        const pid_t pid = spawn({program, "--verbose", "--data", data.path()}, XServer::display(), pipeFds[1]);
        close(pipeFds[1]);
        std::string seen;
        char buffer[4096];
        bool shown = false;
        ssize_t got = 0;
        while (!shown && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, static_cast<size_t>(got));
            shown = seen.find("Window: first frame shown") != std::string::npos;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        stop(pid);
        close(pipeFds[0]);
        if (!shown) {
            state.SkipWithError("no first frame line (an older build?)");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void registerAll(const std::string& label, const std::string& program)
{
    benchmark::RegisterBenchmark(("FirstFrame/" + label).c_str(), firstFrame, program)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(8);
    benchmark::RegisterBenchmark(("MainMenuIdle/" + label).c_str(), mainMenuIdle, program)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(("WorkoutAtRealSpeed/" + label).c_str(), workoutAtRealSpeed, program)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    registerAll("this", VELORA_PROGRAM);
    if (const char* baseline = std::getenv("VELORA_BASELINE_PROGRAM"); baseline && *baseline)
        registerAll("baseline", baseline);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
