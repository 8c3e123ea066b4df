#pragma once

// DatabaseFiles: where the three database files live and how they get there. The
// writable folder and the existence test come from the host; the packaged files are
// read through the engine's file utilities, so the resource search paths apply.
//
//   DatabaseFiles::provision();             // once per start, before the store is used
//   DAO* dao = DAO::sharedObject();         // exists once all three files do

#include "data/LogSalvage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DatabaseFiles {
public:
    DatabaseFiles() = delete;

    static constexpr const char* kPlanDatabase = "qtraining.sqlite";
    static constexpr const char* kTipsDatabase = "tips.sqlite";
    static constexpr const char* kLogDatabase = "logdb.sqlite";
    static constexpr const char* kHostClass = "com/korvane/gamekit/FileUtilsExtensions";

    // The host's internal files folder, without a trailing separator; none when the
    // host has no such folder.
    static std::optional<std::string> writableFolder();
    static std::string pathInFolder(const std::string& folder, const std::string& name);
    // False for a missing file and when the host cannot tell.
    static bool fileExistsAtPath(const std::string& path);

    // Copies each packaged file that is missing from the writable folder. A file that
    // exists is never touched. True when all three are present afterwards.
    static bool provision();

    // Why the last provision() or copyPackagedFile() failed, in words for the user
    // ("cannot write /data/logdb.sqlite.part: No space left on device"); empty after
    // a success.
    static std::string lastProblem();

    // What repairLog() did to the log.
    struct LogRepair {
        bool emptyReplaced = false; // a 0-byte file, provisioned again
        std::string damage; // why the log was not usable; empty when it was
        std::string keptAs; // where the damaged file now is
        LogSalvage::Copied copied; // what of it the fresh log holds
        bool fresh = false; // a fresh log is in place
        // One line for the runner; empty when there was nothing to repair.
        std::string describe() const;
    };
    // Before provision(), once per start: a 0-byte log is provisioned again; a
    // damaged one is moved aside under a dated name, a fresh one provisioned, and
    // every workout, stage and point that can be read copied into it. now: the
    // time for the dated name.
    static LogRepair repairLog(double now);

    // Writes the packaged file's bytes to destination through a temporary file, so a
    // failed copy never leaves a partial database. A missing or empty packaged file
    // is not copied (an empty file would pass for a database).
    static bool copyPackagedFile(const std::string& name, const std::string& destination);

    // Reads a packaged file's bytes; empty when it is missing. Tests replace it.
    using PackagedReader = std::function<std::vector<uint8_t>(const std::string& name)>;
    static void setPackagedReader(PackagedReader reader);
    static void resetPackagedReader();
};
