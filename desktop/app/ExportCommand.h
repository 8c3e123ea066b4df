#pragma once

// velora export: stored workouts as route files for other programs, one file per
// workout named by its date and plan day ("2026-12-25_0730_week1-day3.tcx"), built
// from numbers only, so nothing stored can steer where a file goes. Indoor workouts
// have laps only in TCX and are refused as GPX; deleted ones are left out unless
// asked for. A file already there is kept unless --force; "--out -" writes the one
// workout of --id to stdout. The store is read in one read transaction.
//
//   velora export --all --format tcx --out ~/runs --data ~/velora-data
//   velora export --id 12 --format gpx --out - | gpsbabel -i gpx -f - ...

#include <optional>
#include <string>

namespace CLI {
class App;
}

struct ExportOptions {
    std::optional<int> id; // one workout
    std::string since; // "YYYY-MM-DD" (UTC) or an ISO time; empty: no lower bound
    bool all = false; // the default when neither --id nor --since is given
    std::string format = "gpx"; // gpx, tcx or csv
    std::string out = "."; // a folder, or "-" for stdout
    bool force = false; // overwrite files already there
    bool includeDeleted = false;
    std::string data; // empty: the user's data directory
};

CLI::App* addExportCommand(CLI::App& app, ExportOptions& options);
// 0 when every chosen workout was written (a range may skip indoor workouts for GPX);
// 1 when the store or a file failed or the chosen workout cannot be written; 2 for bad flags.
int exportWorkouts(const ExportOptions& options);
