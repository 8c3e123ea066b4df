#include "HistoryCommand.h"

#include "DesktopOptions.h"
#include "DesktopStart.h"

#include "data/AchievmentTypes.h"
#include "data/ConvertingUtils.h"
#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopHostConfig.h"
#include "desktop/host/RouteFiles.h"
#include "host/Bridge.h"
#include "host/Registry.h"
#include "host/ResourceRoot.h"
#include "stage/AutoreleasePool.h"
#include "stage/FileUtils.h"
#include "stage/Log.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

struct Row {
    int id;
    std::string date;
    int week, day; // 0 when the plan day is unknown
    long metres, seconds;
    std::string distance, time, pace;
    const char* achievement;
};

const char* achievementName(int kind)
{
    switch (kind) {
    case GoldAchievment: return "gold";
    case SilverAchievment: return "silver";
    default: return "none";
    }
}

std::vector<Row> readRows(DAO& dao)
{
    std::vector<Row> rows;
    stage::RefPtr<stage::Array<QTrainingLog>> logs = dao.getAllTrainingLogs();
    for (auto& log : *logs) {
        QTraining* day = dao.getTrainingById(log->gettrainingId());
        rows.push_back({log->getId(), desktop::RouteFiles::utcTime(log->getTimeStamp()).substr(0, 10),
                        day ? day->getWeek() : 0, day ? day->getDay() : 0, log->getDistance(), log->getDuration(),
                        ConvertingUtils::distanceText(log->getDistance()),
                        ConvertingUtils::GetTimeStringFromSeconds(log->getDuration()),
                        ConvertingUtils::paceText(log->getDistance(), log->getDuration()),
                        achievementName(dao.getAchievmentForTraining(log->gettrainingId()))});
    }
    return rows;
}

std::string planDay(const Row& row)
{
    return row.week ? "Week " + std::to_string(row.week) + " Day " + std::to_string(row.day) : "-";
}

void printTable(const std::vector<Row>& rows, bool metric, long metres, long seconds)
{
    const char* unit = metric ? "km" : "mi";
    std::printf("%-10s  %-13s  %9s  %7s  %9s  %s\n", "Date", "Plan day", unit, "Time", metric ? "min/km" : "min/mi",
                "Achievement");
    for (const Row& row : rows)
        std::printf("%-10s  %-13s  %9s  %7s  %9s  %s\n", row.date.c_str(), planDay(row).c_str(), row.distance.c_str(),
                    row.time.c_str(), row.pace.c_str(), row.achievement);
    std::printf("Total: %zu workout%s, %s %s, %s hours\n", rows.size(), rows.size() == 1 ? "" : "s",
                ConvertingUtils::distanceText(static_cast<double>(metres)).c_str(), unit,
                ConvertingUtils::GetHoursStringFromSeconds(static_cast<int>(seconds)).c_str());
}

void printJson(const std::vector<Row>& rows, bool metric, long metres, long seconds)
{
    nlohmann::json workouts = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json item{{"id", row.id},       {"date", row.date},         {"distance_m", row.metres},
                            {"duration_s", row.seconds}, {"distance", row.distance}, {"time", row.time},
                            {"pace", row.pace},   {"achievement", row.achievement}};
        item["week"] = row.week ? nlohmann::json(row.week) : nlohmann::json();
        item["day"] = row.week ? nlohmann::json(row.day) : nlohmann::json();
        workouts.push_back(std::move(item));
    }
    nlohmann::json out{
        {"unit", metric ? "km" : "mi"},
        {"workouts", std::move(workouts)},
        {"totals",
         {{"workouts", rows.size()},
          {"distance_m", metres},
          {"duration_s", seconds},
          {"distance", ConvertingUtils::distanceText(static_cast<double>(metres))},
          {"time", ConvertingUtils::GetHoursStringFromSeconds(static_cast<int>(seconds))}}},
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

    // The start-up every command shares: the same data folder, language and host.
    SessionOptions session;
    session.data = data;
    DesktopStart start;
    start.begin(session);
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(host::resourceRoot());
    files.setSearchPaths({"Velora"});
    // The plan names the days; a missing plan comes from the package, the log never.
    DatabaseFiles::provision();
    DAO* dao = DAO::sharedObject();
    if (!dao)
        throw std::runtime_error("cannot open the databases in " + data);

    const std::vector<Row> rows = readRows(*dao);
    const bool metric = dao->isMetricSystem();
    const long metres = dao->getSumDistanceForAllLogs();
    const long seconds = dao->getSumDurationForAllLogs();
    if (options.json)
        printJson(rows, metric, metres, seconds);
    else if (rows.empty())
        std::printf("No workouts stored yet\n");
    else
        printTable(rows, metric, metres, seconds);
    return 0;
}

} // namespace

CLI::App* addHistoryCommand(CLI::App& app, HistoryOptions& options)
{
    CLI::App* command = app.add_subcommand("history", "The stored workouts, newest first, with their totals");
    command->add_flag("--json", options.json, "Print JSON for scripts");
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
