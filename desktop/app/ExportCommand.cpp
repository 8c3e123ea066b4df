#include "ExportCommand.h"

#include "DesktopOptions.h"

#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/GpxTrack.h"
#include "desktop/host/RouteFiles.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/ResourceRoot.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>

namespace {

namespace fs = std::filesystem;
using desktop::RouteFiles;
using desktop::RouteFormat;

constexpr size_t kWritersAtOnce = 4;

struct Failure {
    int code;
    std::string message;
};

std::optional<double> parseSince(const std::string& text)
{
    if (text.size() == 10)
        return desktop::GpxTrack::parseTime(text + "T00:00:00Z");
    return desktop::GpxTrack::parseTime(text);
}

QTraining* planDay(DAO& dao, const QTrainingLog& log)
{
    try {
        return dao.getTrainingById(log.gettrainingId());
    } catch (const std::exception&) {
        return nullptr; // a plan that cannot be read still leaves the workout exportable
    }
}

std::string planDayName(DAO& dao, const QTrainingLog& log)
{
    if (QTraining* day = planDay(dao, log))
        return "Week " + std::to_string(day->getWeek()) + " Day " + std::to_string(day->getDay());
    return "Day " + std::to_string(log.gettrainingId());
}

// Digits and fixed letters only: "2026-12-25_0730_week1-day3".
std::string baseName(DAO& dao, const QTrainingLog& log)
{
    std::string time = RouteFiles::utcTime(log.getTimeStamp());
    std::string date = time.size() >= 16 ? time.substr(0, 10) + "_" + time.substr(11, 2) + time.substr(14, 2) : "undated";
    if (QTraining* day = planDay(dao, log))
        return date + "_week" + std::to_string(day->getWeek()) + "-day" + std::to_string(day->getDay());
    return date + "_day" + std::to_string(log.gettrainingId());
}

DAO& openStore(const std::string& data)
{
    std::string log = DatabaseFiles::pathInFolder(data, DatabaseFiles::kLogDatabase);
    std::error_code ec;
    if (!fs::is_regular_file(log, ec))
        throw Failure{1, "no workouts stored in " + data + " (no " + DatabaseFiles::kLogDatabase + ")"};
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    // The plan names the files; a missing plan is copied from the package, the log never.
    DatabaseFiles::provision();
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw Failure{1, "cannot open the databases in " + data};
    // Read once unguarded: a damaged log is an error here, not "no workouts".
    try {
        dao->getTotalLogsCountWithDeleted();
    } catch (const std::exception& e) {
        throw Failure{1, "the workout log " + log + " cannot be read: " + e.what()};
    }
    return *dao;
}

std::vector<int> chosenWorkouts(DAO& dao, const ExportOptions& options)
{
    if (options.id) {
        std::vector<int> all = dao.getTrainingLogIds(std::nullopt, true);
        if (std::find(all.begin(), all.end(), *options.id) == all.end())
            throw Failure{1, "--id " + std::to_string(*options.id) + ": no such workout"};
        if (!options.includeDeleted && dao.isTrainingLogDeleted(*options.id))
            throw Failure{1, "--id " + std::to_string(*options.id)
                                 + ": the workout was deleted (add --include-deleted to export it)"};
        return {*options.id};
    }
    std::optional<double> since;
    if (!options.since.empty())
        since = parseSince(options.since);
    return dao.getTrainingLogIds(since, options.includeDeleted);
}

int run(const ExportOptions& options)
{
    int chosen = (options.id ? 1 : 0) + (options.since.empty() ? 0 : 1) + (options.all ? 1 : 0);
    if (chosen > 1)
        throw Failure{2, "give one of --id, --since and --all"};
    auto format = RouteFiles::parseFormat(options.format);
    if (!format)
        throw Failure{2, "--format " + options.format + ": give gpx, tcx or csv"};
    if (!options.since.empty() && !parseSince(options.since))
        throw Failure{2, "--since " + options.since + ": give a date as YYYY-MM-DD or a time as 2026-12-25T07:30:00Z"};

    std::string data = dataDirectoryOrDefault(options.data);
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (!fs::is_directory(options.out, ec))
        throw Failure{1, "--out " + options.out + ": cannot make the folder"};

    desktop::DesktopHostConfig config;
    config.dataDirectory = data;
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    desktop::registerDesktopHost(*registry, config);
    host::setBackend(registry);

    DAO& dao = openStore(data);
    std::vector<int> ids = chosenWorkouts(dao, options);
    if (ids.empty()) {
        std::printf("No workouts to export\n");
        return 0;
    }
    std::set<std::string> used;
    int written = 0, skipped = 0, failed = 0;
    // Workouts are read on this thread (the store's) and written by a few threads
    // at once, one batch while the next is read: writing the files is most of the
    // time. The writers only read the records, which the batch holds alive.
    struct Job {
        stage::RefPtr<QTrainingLog> log;
        fs::path path;
        std::future<std::string> error;
    };
    std::vector<Job> writing, reading;
    auto finish = [&](std::vector<Job>& jobs) {
        for (auto& job : jobs) {
            if (std::string error = job.error.get(); !error.empty()) {
                std::fprintf(stderr, "velora: %s\n", error.c_str());
                ++failed;
            } else {
                std::printf("%s\n", job.path.string().c_str());
                ++written;
            }
        }
        jobs.clear();
    };
    for (int id : ids) {
        stage::RefPtr<QTrainingLog> log = dao.getFullQTrainingLog(id);
        if (!log) {
            std::fprintf(stderr, "velora: workout %d cannot be read\n", id);
            ++failed;
            continue;
        }
        if (*format == RouteFormat::Gpx && !RouteFiles::hasPositions(*log)) {
            std::string error;
            RouteFiles::write(*log, *format, "", error);
            if (options.id)
                throw Failure{1, error};
            std::fprintf(stderr, "velora: skipped %s\n", error.c_str());
            ++skipped;
            continue;
        }
        std::string name = baseName(dao, *log);
        if (!used.insert(name).second)
            name += "_log" + std::to_string(id);
        used.insert(name);
        fs::path path = fs::path(options.out) / (name + "." + RouteFiles::extension(*format));
        QTrainingLog* record = log.get();
        auto error = std::async(std::launch::async, [record, format = *format, title = planDayName(dao, *log), path] {
            std::string why;
            RouteFiles::writeFile(*record, format, title, path.string(), why);
            return why;
        });
        reading.push_back({log, path, std::move(error)});
        if (reading.size() == kWritersAtOnce) {
            finish(writing);
            std::swap(writing, reading);
            // Only this thread changes reference counts: the writers hold none.
            stage::AutoreleasePool::shared().drain();
        }
    }
    finish(writing);
    finish(reading);
    std::printf("Exported %d workout%s as %s to %s", written, written == 1 ? "" : "s", RouteFiles::extension(*format),
                options.out.c_str());
    if (skipped)
        std::printf(" (%d indoor workout%s without positions skipped)", skipped, skipped == 1 ? "" : "s");
    std::printf("\n");
    return failed ? 1 : 0;
}

} // namespace

CLI::App* addExportCommand(CLI::App& app, ExportOptions& options)
{
    CLI::App* command = app.add_subcommand("export", "Write stored workouts as GPX, TCX or CSV files, one per workout");
    command->add_option("--id", options.id, "One workout by its log id");
    command->add_option("--since", options.since, "The workouts from a date on (YYYY-MM-DD, UTC)");
    command->add_flag("--all", options.all, "Every workout (the default)");
    command->add_option("--format", options.format, "gpx, tcx or csv")->capture_default_str();
    command->add_option("--out", options.out, "The folder for the files")->capture_default_str();
    command->add_flag("--include-deleted", options.includeDeleted, "Deleted workouts too");
    command->add_option("--data", options.data, "The data directory (default: the XDG data folder)");
    return command;
}

int exportWorkouts(const ExportOptions& options)
{
    stage::Log::setSink(nullptr);
    int code;
    try {
        code = run(options);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "velora: %s\n", failure.message.c_str());
        code = failure.code;
    }
    stage::AutoreleasePool::shared().drain();
    DAO::closeShared();
    host::setBackend(nullptr);
    stage::Log::resetSink();
    return code;
}
