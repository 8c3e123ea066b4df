/*
 * Gives the store benchmarks a throwaway copy of the packaged databases, a synthetic workout to
 * save, a way to run a program and a common main body. Building a BenchFolder copies the files,
 * then points the host backend at them and resets DAO; its destructor undoes this in the opposite
 * direction. Backend and DAO are shared by the whole process, so keep one BenchFolder alive at a
 * time: a second would redirect the first.
 */
#include "BenchFolder.h"

#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "host/Bridge.h"
#include "stage/AutoreleasePool.h"
#include "stage/Log.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

BenchFolder::BenchFolder()
{
    std::random_device random;
    path = fs::temp_directory_path() / ("velora-store-bench-" + std::to_string(random()));
    fs::create_directories(path);
    // copy_file throws when a source is missing or the target exists, so a half-provisioned folder
    // never reaches a benchmark.
    for (const char* name : {"qtraining.sqlite", "tips.sqlite", "logdb.sqlite"})
        fs::copy_file(fs::path(VELORA_BUILD_RESOURCE_ROOT) / "Velora" / name, path / name);
    registry = host::Registry::create();
    registry->addValue("com/korvane/gamekit/FileUtilsExtensions", "getInternalPath", "()Ljava/lang/String;",
                       path.string());
    registry->add("com/korvane/gamekit/FileUtilsExtensions", "fileExistsAtPath", "(Ljava/lang/String;)Z",
                  [](const std::vector<host::Value>& args) { return host::Value(fs::exists(args.at(0).asString())); });
    host::setBackend(registry.get());
    // Comes last, once the files are in place and the backend answers with this folder's path.
    DAO::resetForTests();
}

BenchFolder::~BenchFolder()
{
    // DAO is reset while the backend and the files still exist; only then are the backend detached
    // and the folder removed.
    DAO::resetForTests();
    host::setBackend(nullptr);
    stage::AutoreleasePool::shared().drain();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path, ignored);
}

QTrainingLog* workoutOf(int seconds, int stageSeconds)
{
    // The fixed seed gives each call the same track, so runs compare equal data.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> step(-0.00002, 0.00002);
    auto* log = QTrainingLog::create();
    log->settrainingId(3);
    log->settrainingType(1);
    log->setTimeStamp(1772431200.25);
    log->setDuration(seconds);
    log->setExersises(stage::Array<QTrainingExerciseLog>::create());
    double latitude = 52.5163271, longitude = 13.3777041;
    for (int begin = 0; begin < seconds; begin += stageSeconds) {
        auto* stage = QTrainingExerciseLog::create();
        // With 150-second stages, begin 0 gives 0 (walk), begin 150 gives 1 (jog), and so on in
        // turn.
        stage->setExerciseType(begin / stageSeconds % 2 ? ExerciseTypeJog : ExerciseTypeWalk);
        stage->setDuration(stageSeconds);
        stage->setDistance(stageSeconds * 2);
        stage->setGpsData(stage::Array<QGPSLog>::create());
        for (int s = begin; s < begin + stageSeconds && s < seconds; ++s) {
            auto* point = QGPSLog::create();
            // Each step is added to the last position, so the track drifts like a real one instead
            // of scattering around the start.
            point->setLatitude(latitude += step(random));
            point->setLongitude(longitude += step(random));
            point->setAltitude(34.56789);
            point->setTimeStamp(1772431200.25 + s + step(random));
            point->setDistanceFromPrevious(2.0312345678);
            point->setSpeed(2.0312345678);
            stage->getGpsData()->add(point);
        }
        log->getExersises()->add(stage);
    }
    return log;
}

int runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter)
{
    stage::Log::setSink(nullptr); // store reports would drown the table
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int runProgram(const std::string& program, std::vector<std::string> args)
{
    std::vector<char*> argv;
    // argv points into name and args, so both must stay alive and unchanged until the spawn
    // returns.
    std::string name = program;
    argv.push_back(name.data());
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code and also yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
