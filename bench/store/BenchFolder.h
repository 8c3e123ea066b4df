#pragma once

// A data folder for the store's benchmarks: the packaged databases of the build
// copied into a fresh temporary folder, a registry host pointing at it, and the
// workouts the benchmarks save.

#include "host/Registry.h"
#include "stage/RefPtr.h"

#include <filesystem>
#include <string>
#include <vector>

class QTrainingLog;
namespace benchmark {
class BenchmarkReporter;
}

struct BenchFolder {
    std::filesystem::path path;
    stage::RefPtr<host::Registry> registry;

    BenchFolder();
    ~BenchFolder();
    std::string file(const char* name) const { return (path / name).string(); }
};

// Stages of walking and running with one fix a second, seconds in all.
QTrainingLog* workoutOf(int seconds, int stageSeconds);

// Runs a program with its stdout thrown away: its exit code, -1 when it did not exit.
int runProgram(const std::string& program, std::vector<std::string> args);

// main() of each program: the store's reports silenced, the benchmarks run.
int runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);
