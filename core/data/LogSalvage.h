#pragma once

// LogSalvage: what can still be read of a damaged workout log. The damaged file is
// first moved aside under a dated name (never overwritten, never deleted), a fresh
// log takes its place, and every workout, stage and point that can be read is
// copied into it with its ids; a damaged page ends the copy of its table there. The
// profile, medals and accounts come along when they can be read.
//
//   if (auto why = LogSalvage::damage(path)) {
//       auto kept = LogSalvage::moveAside(path, now);            // "logdb.damaged-20261225-071500.sqlite"
//       ... provision a fresh log at path ...
//       LogSalvage::Copied copied = LogSalvage::copyWorkouts(*kept, path);
//   }

#include <optional>
#include <string>

class LogSalvage {
public:
    LogSalvage() = delete;

    // Why the file is not a usable log (not a database, damaged pages, the log's
    // tables missing); nullopt when it reads as one. A file that is only locked,
    // read-only or unreachable is not damaged: it gives nullopt.
    static std::optional<std::string> damage(const std::string& path);

    // Renames the file (and a journal beside it) to "<name>.damaged-YYYYMMDD-HHMMSS.sqlite"
    // in the same folder, with "-2", "-3"... when that name is taken. The new path,
    // or nullopt when it could not be moved.
    static std::optional<std::string> moveAside(const std::string& path, double secondsSinceEpoch);

    struct Copied {
        int workouts = 0;
        int stages = 0;
        int points = 0;
        int otherTables = 0; // profile, medals, music, accounts... carried over
    };
    // Copies the readable workouts, stages and points of from into the log at to,
    // and the other tables (settings, medals, accounts) that can be read, whole.
    static Copied copyWorkouts(const std::string& from, const std::string& to);
};
