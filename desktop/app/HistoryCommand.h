#pragma once

// velora history: the stored workouts, newest first, as the history screen lists
// them (deleted ones left out): id (for export --id), start in local time with its
// zone (or UTC), plan day, distance, time, pace and the workout's own medal (gold
// from 75 % completed), then the totals, in the profile's unit unless --metric or
// --imperial says otherwise. --json prints the same for scripts. The rows are read
// in one query inside one read transaction.
//
//   velora history --data ~/velora-data
//   velora history --json --utc | jq '.totals.distance_m'

#include <optional>
#include <string>

namespace CLI {
class App;
}

struct HistoryOptions {
    bool json = false;
    bool utc = false; // times in UTC instead of the local zone
    bool metric = false; // for this listing only; the profile is left as it is
    bool imperial = false;
    std::string data; // empty: the user's data directory
};

CLI::App* addHistoryCommand(CLI::App& app, HistoryOptions& options);
// 0 when the history was printed (also an empty one); 1 when it cannot be read.
int printHistory(const HistoryOptions& options);

// The options of a command line that asks for nothing but a history listing
// (history, its flags, --data FOLDER), read without the command line's own
// reader; nullopt for anything else, which goes to that reader.
std::optional<HistoryOptions> plainHistoryArguments(int argc, char** argv);
// printHistory and the end every command has: its output written or exit code 1.
int runPlainHistory(const HistoryOptions& options);
