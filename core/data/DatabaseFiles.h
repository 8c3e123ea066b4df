#pragma once

// DatabaseFiles: where the three database files live and how they get there. The
// writable folder and the existence test come from the host; the packaged files are
// read through the engine's file utilities, so the resource search paths apply.
//
//   DatabaseFiles::provision();             // once per start, before the store is used
//   DAO* dao = DAO::sharedObject();         // exists once all three files do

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

    // Writes the packaged file's bytes to destination through a temporary file, so a
    // failed copy never leaves a partial database. A missing or empty packaged file
    // is not copied (an empty file would pass for a database).
    static bool copyPackagedFile(const std::string& name, const std::string& destination);

    // Reads a packaged file's bytes; empty when it is missing. Tests replace it.
    using PackagedReader = std::function<std::vector<uint8_t>(const std::string& name)>;
    static void setPackagedReader(PackagedReader reader);
    static void resetPackagedReader();
};
