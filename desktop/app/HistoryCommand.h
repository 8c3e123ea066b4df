#pragma once

// velora history: the stored workouts, newest first, as the history screen lists
// them (deleted ones left out): date, plan day, distance, time, pace and the plan
// day's achievement, then the totals, in the stored unit setting. --json prints
// the same for scripts.
//
//   velora history --data ~/velora-data
//   velora history --json | jq '.totals.distance_m'

#include <string>

namespace CLI {
class App;
}

struct HistoryOptions {
    bool json = false;
    std::string data; // empty: the user's data directory
};

CLI::App* addHistoryCommand(CLI::App& app, HistoryOptions& options);
// 0 when the history was printed (also an empty one); 1 when it cannot be read.
int printHistory(const HistoryOptions& options);
