#include "data/DatabaseFiles.h"

#include "data/DAO.h"

#include "host/Bridge.h"
#include "host/HostObject.h"
#include "stage/AtomicFile.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::vector<uint8_t> readThroughFileUtils(const std::string& name)
{
    return stage::FileUtils::shared().getFileData(name);
}

std::string& problem()
{
    static std::string text;
    return text;
}

// The first failure is the cause; what follows from it says less.
void setProblem(std::string text)
{
    if (problem().empty())
        problem() = std::move(text);
}

// Holds the function that supplies packaged bytes, by default the one that goes through FileUtils.
// setPackagedReader() swaps it and resetPackagedReader() restores it.
DatabaseFiles::PackagedReader& packagedReader()
{
    static DatabaseFiles::PackagedReader reader = readThroughFileUtils;
    return reader;
}

} // namespace

// Asks the host for the folder. An answer that is not a string, or is empty, gives none. Trailing
// slashes are cut because pathInFolder() adds its own: "/data/files//" becomes "/data/files",
// while a lone "/" is kept.
std::optional<std::string> DatabaseFiles::writableFolder()
{
    host::Value path = host::callStatic(kHostClass, "getInternalPath", "()Ljava/lang/String;", {}, host::Value());
    if (path.type() != host::Value::Type::String)
        return std::nullopt;
    std::string folder = path.asString();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        return std::nullopt;
    return folder;
}

std::string DatabaseFiles::pathInFolder(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

bool DatabaseFiles::fileExistsAtPath(const std::string& path)
{
    return host::callStatic(kHostClass, "fileExistsAtPath", "(Ljava/lang/String;)Z", {path}).asBool();
}

bool DatabaseFiles::copyPackagedFile(const std::string& name, const std::string& destination)
{
    std::vector<uint8_t> bytes = packagedReader() ? packagedReader()(name) : std::vector<uint8_t>{};
    if (bytes.empty()) {
        stage::log("Packaged database %s is missing or empty; not copied", name.c_str());
        setProblem("the packaged " + name + " is missing or empty");
        return false;
    }
    // Whole or not at all, and never over a file already there: two starts at once
    // each put a copy in place, and the second must not replace a log the first
    // has begun to write in.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto why = stage::AtomicFile::write(destination, text, stage::AtomicFile::Existing::Keep)) {
        stage::log("Cannot write %s: %s", destination.c_str(), why->c_str());
        setProblem("cannot write " + destination + ": " + *why);
        return false;
    }
    return true;
}

std::string DatabaseFiles::lastProblem() { return problem(); }

// Safe to repeat: files already present are skipped. One failed copy does not stop the others, and
// the result is true only if all three files are present or were copied.
bool DatabaseFiles::provision()
{
    problem().clear();
    auto folder = writableFolder();
    if (!folder) {
        stage::log("No writable folder; the databases cannot be provisioned");
        setProblem("the host has no writable folder");
        return false;
    }
    bool all = true;
    for (const char* name : {kPlanDatabase, kTipsDatabase, kLogDatabase}) {
        std::string path = pathInFolder(*folder, name);
        // An existing file is the user's: a newer packaged plan never replaces it,
        // and the log is never overwritten.
        if (fileExistsAtPath(path))
            continue;
        if (!copyPackagedFile(name, path))
            all = false;
    }
    return all;
}

// Returns an empty report when there is no folder, no log file or no damage. The shared store is
// closed before the file is removed or moved, so it does not hold on to the old one.
DatabaseFiles::LogRepair DatabaseFiles::repairLog(double now)
{
    LogRepair repair;
    auto folder = writableFolder();
    if (!folder)
        return repair;
    const std::string path = pathInFolder(*folder, kLogDatabase);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return repair;
    if (std::filesystem::file_size(path, ec) == 0 && !ec) {
        // Nothing in it to lose: provision() puts a fresh log in its place.
        DAO::closeShared();
        std::filesystem::remove(path, ec);
        repair.emptyReplaced = !ec;
        stage::log("The workout log %s was empty; a fresh one is provisioned", path.c_str());
        return repair;
    }
    auto damage = LogSalvage::damage(path);
    if (!damage)
        return repair;
    // Recorded before the move, so that describe() can still name the damage if moving the file
    // aside fails.
    repair.damage = *damage;
    stage::log("The workout log %s is damaged: %s", path.c_str(), damage->c_str());
    // A store opened on the damaged file would go on reading it.
    DAO::closeShared();
    auto kept = LogSalvage::moveAside(path, now);
    if (!kept)
        return repair; // left where it is: the store reports it unreadable
    repair.keptAs = *kept;
    problem().clear();
    // Must follow the move: the copy replaces whatever is at this path, and the damaged log is the
    // only source for the rows copied next. Those rows need the fresh log to go into, so nothing
    // is copied without one.
    repair.fresh = copyPackagedFile(kLogDatabase, path);
    if (repair.fresh)
        repair.copied = LogSalvage::copyWorkouts(*kept, path);
    stage::log("%s", repair.describe().c_str());
    return repair;
}

std::string DatabaseFiles::LogRepair::describe() const
{
    if (emptyReplaced)
        return "The workout log was an empty file; a fresh one was made";
    if (damage.empty())
        return {};
    if (keptAs.empty())
        return "The workout log is damaged (" + damage + ") and could not be moved aside";
    std::string text = "The workout log was damaged (" + damage + "); it was kept as " + keptAs;
    if (!fresh)
        return text + ", and no fresh log could be made";
    return text + ". A fresh log holds what could still be read: " + std::to_string(copied.workouts) + " workouts, "
           + std::to_string(copied.stages) + " stages and " + std::to_string(copied.points) + " GPS points"
           + (copied.otherTables > 0 ? ", with the settings, medals and accounts that could be read" : "");
}

void DatabaseFiles::setPackagedReader(PackagedReader reader) { packagedReader() = std::move(reader); }

void DatabaseFiles::resetPackagedReader() { packagedReader() = readThroughFileUtils; }
