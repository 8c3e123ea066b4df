#include "HistoryCommand.h"

#include "DesktopOptions.h"

#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopHostConfig.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/ResourceRoot.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

struct Row {
    int id;
    double start; // NaN when the store has no time stamp
    int week, day; // 0 when the plan day is unknown
    long long metres, seconds;
    std::string distance, time, pace;
    const char* medal;
};

// The workout's own medal, by the results screen's rule: gold from 75 % completed.
const char* medalName(double percentCompleted)
{
    return percentCompleted >= 75 ? "gold" : "silver";
}

struct Moment {
    std::string date;  // "2026-03-03"
    std::string clock; // "07:30"
    std::string zone;  // "CET", "UTC"
    std::string iso;   // "2026-03-03T07:30:00+01:00"
};

std::optional<Moment> moment(double start, bool utc)
{
    // Years 1 to 9999: what four digits and time_t on every machine hold.
    if (!std::isfinite(start) || start < -62135596800.0 || start >= 253402300800.0)
        return std::nullopt;
    const std::time_t t = static_cast<std::time_t>(std::floor(start));
    std::tm tm{};
    if (!(utc ? gmtime_r(&t, &tm) : localtime_r(&t, &tm)))
        return std::nullopt;
    char date[16], clock[8], zone[16], offset[24], iso[40];
    std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
    std::strftime(clock, sizeof clock, "%H:%M", &tm);
    if (utc) {
        std::snprintf(zone, sizeof zone, "UTC");
        std::snprintf(offset, sizeof offset, "Z");
    } else {
        std::strftime(zone, sizeof zone, "%Z", &tm);
        const long minutes = tm.tm_gmtoff / 60;
        std::snprintf(offset, sizeof offset, "%c%02ld:%02ld", minutes < 0 ? '-' : '+', std::labs(minutes) / 60,
                      std::labs(minutes) % 60);
    }
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S", &tm);
    return Moment{date, clock, zone, std::string(iso) + offset};
}

// Plan days by id, each read once: a history of thousands of workouts names a few dozen days.
class PlanDays {
public:
    explicit PlanDays(DAO& dao) : m_dao(dao) {}
    std::pair<int, int> weekAndDay(int trainingId)
    {
        auto [at, added] = m_days.try_emplace(trainingId, 0, 0);
        if (added) {
            try {
                if (QTraining* day = m_dao.getTrainingById(trainingId))
                    at->second = {day->getWeek(), day->getDay()};
            } catch (const std::exception&) {
                // an unreadable plan day is shown as unknown
            }
        }
        return at->second;
    }

private:
    DAO& m_dao;
    std::map<int, std::pair<int, int>> m_days;
};

std::vector<Row> readRows(DAO& dao)
{
    std::vector<Row> rows;
    PlanDays days(dao);
    dao.beginLogRead();
    stage::RefPtr<stage::Array<QTrainingLog>> logs = dao.getHistoryTrainingLogs();
    dao.endLogRead();
    rows.reserve(logs->count());
    for (auto& log : *logs) {
        auto [week, day] = days.weekAndDay(log->gettrainingId());
        rows.push_back({log->getId(), log->getTimeStamp(), week, day, log->getDistance(), log->getDuration(),
                        ConvertingUtils::distanceText(log->getDistance()),
                        ConvertingUtils::GetTimeStringFromSeconds(log->getDuration()),
                        ConvertingUtils::paceText(log->getDistance(), log->getDuration()),
                        medalName(log->getPercentCompleted())});
    }
    return rows;
}

std::string planDay(const Row& row)
{
    return row.week ? "Week " + std::to_string(row.week) + " Day " + std::to_string(row.day) : "-";
}

// Summed in 64 bits: four workouts of the largest int are a sum, not a wrap-around.
struct Totals {
    long long metres = 0, seconds = 0;
};

Totals sum(const std::vector<Row>& rows)
{
    Totals totals;
    for (const Row& row : rows) {
        totals.metres += row.metres;
        totals.seconds += row.seconds;
    }
    return totals;
}

std::string hoursText(long long seconds)
{
    char text[48];
    const long long whole = seconds < 0 ? 0 : seconds;
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 3600, whole / 60 % 60);
    return text;
}

void printTable(const std::vector<Row>& rows, bool metric, bool utc, const Totals& totals)
{
    const char* unit = metric ? "km" : "mi";
    std::printf("%6s  %-20s  %-13s  %9s  %7s  %9s  %s\n", "Id", "Start", "Plan day", unit, "Time",
                metric ? "min/km" : "min/mi", "Medal");
    for (const Row& row : rows) {
        auto when = moment(row.start, utc);
        const std::string start = when ? when->date + " " + when->clock + " " + when->zone : "(no time stamp)";
        std::printf("%6d  %-20s  %-13s  %9s  %7s  %9s  %s\n", row.id, start.c_str(), planDay(row).c_str(),
                    row.distance.c_str(), row.time.c_str(), row.pace.c_str(), row.medal);
    }
    std::printf("Total: %zu workout%s, %s %s, %s hours\n", rows.size(), rows.size() == 1 ? "" : "s",
                ConvertingUtils::distanceText(static_cast<double>(totals.metres)).c_str(), unit,
                hoursText(totals.seconds).c_str());
}

void printJson(const std::vector<Row>& rows, bool metric, bool utc, const Totals& totals)
{
    nlohmann::json workouts = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json item{{"id", row.id},       {"distance_m", row.metres}, {"duration_s", row.seconds},
                            {"distance", row.distance}, {"time", row.time}, {"pace", row.pace},
                            {"achievement", row.medal}};
        if (auto when = moment(row.start, utc)) {
            item["date"] = when->date;
            item["start"] = when->iso;
            item["zone"] = when->zone;
        } else {
            item["date"] = item["start"] = item["zone"] = nullptr;
        }
        item["week"] = row.week ? nlohmann::json(row.week) : nlohmann::json();
        item["day"] = row.week ? nlohmann::json(row.day) : nlohmann::json();
        workouts.push_back(std::move(item));
    }
    nlohmann::json out{
        {"unit", metric ? "km" : "mi"},
        {"workouts", std::move(workouts)},
        {"totals",
         {{"workouts", rows.size()},
          {"distance_m", totals.metres},
          {"duration_s", totals.seconds},
          {"distance", ConvertingUtils::distanceText(static_cast<double>(totals.metres))},
          {"time", hoursText(totals.seconds)}}},
    };
    std::printf("%s\n", out.dump(2).c_str());
}

int run(const HistoryOptions& options)
{
    const std::string data = dataDirectoryOrDefault(options.data);
    const std::string logFile = DatabaseFiles::pathInFolder(data, DatabaseFiles::kLogDatabase);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(logFile, ec))
        throw std::runtime_error("no workouts stored in " + data + " (no " + DatabaseFiles::kLogDatabase + ")");

    desktop::DesktopHostConfig config;
    config.dataDirectory = data;
    config.setLocaleFromEnvironment();
    stage::RefPtr<host::Registry> registry = host::Registry::create();
    desktop::registerDesktopHost(*registry, config);
    host::setBackend(registry);
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    // The plan names the days; a missing plan comes from the package, the log never.
    DatabaseFiles::provision();
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw std::runtime_error("cannot open the databases in " + data);
    // For this listing only: never written to the profile.
    if (options.metric || options.imperial)
        dao->setRunOnlyMetricSystem(options.metric);

    const std::vector<Row> rows = readRows(*dao);
    const bool metric = dao->isMetricSystem();
    const Totals totals = sum(rows);
    if (options.json)
        printJson(rows, metric, options.utc, totals);
    else if (rows.empty())
        std::printf("No workouts stored yet\n");
    else
        printTable(rows, metric, options.utc, totals);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw std::runtime_error(std::string("cannot write the history: ") + std::strerror(errno));
    return 0;
}

} // namespace

CLI::App* addHistoryCommand(CLI::App& app, HistoryOptions& options)
{
    CLI::App* command = app.add_subcommand("history", "The stored workouts, newest first, with their totals");
    command->add_flag("--json", options.json, "Print JSON for scripts");
    command->add_flag("--utc", options.utc, "Times in UTC instead of the local time zone");
    CLI::Option* metric = command->add_flag("--metric", options.metric, "Kilometres, whatever the profile says");
    command->add_flag("--imperial", options.imperial, "Miles, whatever the profile says")->excludes(metric);
    command->add_option("--data", options.data, "The data directory (default: the XDG data folder)");
    return command;
}

int printHistory(const HistoryOptions& options)
{
    stage::Log::setSink(nullptr);
    int code = 0;
    try {
        code = run(options);
    } catch (const std::exception& e) {
        // The log database's own errors come here too: a damaged file is reported, not changed.
        std::fprintf(stderr, "velora: %s\n", e.what());
        code = 1;
    }
    stage::AutoreleasePool::shared().drain();
    DAO::resetForTests();
    host::setBackend(nullptr);
    stage::Log::resetSink();
    return code;
}
