// velora export of 1,000 stored workouts of 1,800 points each (1.8 million points),
// the program run as a user runs it, for each format. Budget: 5 s.

#include "BenchFolder.h"

#include "stage/Log.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// 1,000 workouts of twelve 150-second stages with a point a second.
void fillThousandWorkouts(const std::string& file)
{
    // Ids are written out because the three inserts find their parents by integer division. Point
    // 1800 gets stage 1800 / 150 + 1 = 13, stage 13 (i = 12) gets workout 12 / 12 + 1 = 2, and the
    // point's time starts at 2 * 86400 past the base, just like that workout's own. Change one of
    // the counts 12, 150 or 1800 and the others must follow.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const char* sql = R"(
BEGIN;
WITH RECURSIVE w(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM w WHERE i < 1000)
INSERT INTO traininglog(id, training_id, timestamp, distance, duration, training_type, competedPercent, sequenceNum)
SELECT i, i % 27 + 1, 1700000000.0 + i * 86400.0, 3600, 1800, 1, 100.0, i % 27 FROM w;
WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 11999)
INSERT INTO exerciselog(id, traininglogid, exerciseid, exercisetype, duration, distance, repeats)
SELECT i + 1, i / 12 + 1, 100 + i % 12, CASE WHEN i % 2 = 1 THEN 1 ELSE 2 END, 150, 300, 1 FROM s;
WITH RECURSIVE p(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM p WHERE i < 1799999)
INSERT INTO gpslog(exerciselogid, longitude, latitude, timestamp, distancefromprevious, speed, atitude)
SELECT i / 150 + 1, 13.377704 + (i % 1800) * 0.00001, 52.516327 + (i % 1800) * 0.000012,
       1700000000.0 + (i / 1800 + 1) * 86400.0 + i % 1800, 2.0, 2.0, 34.5 FROM p;
COMMIT;)";
    char* error = nullptr;
    // The inserts run as one script; an error ends the process, since timings over a partly filled
    // log would mean nothing.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "cannot fill the log: %s\n", error);
        std::abort();
    }
    sqlite3_close(db);
}

void BM_ExportThousandWorkouts(benchmark::State& state, const char* format)
{
    BenchFolder folder;
    fillThousandWorkouts(folder.file("logdb.sqlite"));
    fs::path out = folder.path / "out";
    for (auto _ : state) {
        // Clears the previous export, so the file count below covers a single pass. This removal
        // is inside the timed loop.
        fs::remove_all(out);
        if (runProgram(VELORA_PROGRAM,
                       {"export", "--all", "--format", format, "--out", out.string(), "--data", folder.path.string()})
            != 0)
            state.SkipWithError("velora export failed");
    }
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(out))
        ++files;
    state.counters["files"] = static_cast<double>(files);
}

// Each repetition calls the function again and so fills a new folder, outside the timed loop. Real
// time is used because the work happens in a child process, which this process's CPU time leaves
// out.
BENCHMARK_CAPTURE(BM_ExportThousandWorkouts, gpx, "gpx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportThousandWorkouts, tcx, "tcx")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportThousandWorkouts, csv, "csv")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
