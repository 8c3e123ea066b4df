// velora history --json over 5,000 stored workouts, the program run as a user runs
// it, beside its baselines in the same run: the sqlite3 shell printing the same
// rows as JSON (a process and one query, when the shell is installed), and the one
// query alone in this process. Target: the program within 2x the shell.

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* kRows = "SELECT id, training_id, timestamp, duration, distance, competedPercent FROM traininglog "
                              "WHERE deleted=0 ORDER BY timestamp DESC, id DESC";

// 5,000 workouts over the plan's 27 days, one a day.
void fillWorkouts(const std::string& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const char* sql = R"(
BEGIN;
WITH RECURSIVE w(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM w WHERE i < 5000)
INSERT INTO traininglog(id, training_id, timestamp, distance, duration, training_type, competedPercent, sequenceNum)
SELECT i, i % 27 + 1, 1700000000.0 + i * 86400.0, 3000 + i % 997, 1800 + i % 301, 1, 50.0 + i % 51, i % 27 FROM w;
COMMIT;)";
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "cannot fill the log: %s\n", error);
        std::abort();
    }
    sqlite3_close(db);
}

struct Folder {
    BenchFolder folder;
    Folder() { fillWorkouts(folder.file("logdb.sqlite")); }
};

Folder& shared()
{
    static Folder folder;
    return folder;
}

void BM_VeloraHistoryJson(benchmark::State& state)
{
    const std::string data = shared().folder.path.string();
    for (auto _ : state)
        if (runProgram(VELORA_PROGRAM, {"history", "--json", "--data", data}) != 0)
            state.SkipWithError("velora history failed");
}

void BM_Sqlite3ShellJson(benchmark::State& state)
{
#ifdef SQLITE3_PROGRAM
    const std::string file = shared().folder.file("logdb.sqlite");
    for (auto _ : state)
        if (runProgram(SQLITE3_PROGRAM, {"-json", "-readonly", file, kRows}) != 0)
            state.SkipWithError("sqlite3 failed");
#else
    state.SkipWithError("no sqlite3 shell installed (apt-get install sqlite3)");
#endif
}

void BM_OneQueryInProcess(benchmark::State& state)
{
    const std::string file = shared().folder.file("logdb.sqlite");
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kRows, -1, &statement, nullptr);
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            sum += sqlite3_column_double(statement, 4);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_VeloraHistoryJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sqlite3ShellJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneQueryInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
