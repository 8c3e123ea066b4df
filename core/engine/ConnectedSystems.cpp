/*
 * Connects the app to three fitness services through one table entry per service and builds the
 * record each of them is sent. service() maps a network to its entry, and connect(), disconnect()
 * and post() read host class and method names from it, so a network without an entry is ignored.
 * post() gets its record from the builder for that service; the Runkeeper and MapMyRun builders
 * flatten the GPS points of all stages with allPoints(). publishFinishedWorkout() adds a check
 * against the store before it posts.
 */
#include "engine/ConnectedSystems.h"

#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QGPSLog.h"
#include "data/QTraining.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/TextFormat.h"
#include "host/Bridge.h"
#include "stage/Log.h"

#include <charconv>
#include <vector>

namespace {

// The initialisers are positional: host class, login, logout, publish, name key, English name.
// Their order must follow the fields of Service, since all are plain strings and a swap would
// still compile.
const ConnectedSystems::Service Runkeeper{"com/korvane/utils/RunkeeperHelper",
                                          "loginToRK",
                                          "disconnectRK",
                                          "publishTrainingToRK",
                                          "RUNKEEPER_NETWORK",
                                          "Runkeeper"};
const ConnectedSystems::Service Fitbit{"com/korvane/utils/FitbitHelper", "loginToFitbit",  "disconnectFitbit",
                                       "publishTrainingToFitbit",        "FITBIT_NETWORK", "Fitbit"};
const ConnectedSystems::Service MapMyRun{"com/korvane/utils/MMRHelper", "loginToMMR",  "disconnectMMR",
                                         "publishTrainingToMMR",        "MMR_NETWORK", "MapMyRun"};

// Names the workout by its plan position. A missing store or plan day leaves week and day at 0, so
// the text is still produced.
std::string notes(QTrainingLog* log)
{
    int week = 0, day = 0;
    if (DAO* dao = DAO::sharedObject())
        if (QTraining* planDay = dao->getTrainingById(log->gettrainingId())) {
            week = planDay->getWeek();
            day = planDay->getDay();
        }
    return TextFormat::runHeader(week, day);
}

} // namespace

const ConnectedSystems::Service* ConnectedSystems::service(SocialNetworksTypes network)
{
    switch (network) {
    case SocialNetworkRunkeeper: return &Runkeeper;
    case SocialNetworkFitbit: return &Fitbit;
    case SocialNetworkMapMyRun: return &MapMyRun;
    default: return nullptr;
    }
}

std::string ConnectedSystems::displayName(SocialNetworksTypes network)
{
    const Service* s = service(network);
    return s ? LocalizedText::get(s->nameKey, s->englishName) : std::string();
}

void ConnectedSystems::connect(SocialNetworksTypes network)
{
    if (const Service* s = service(network))
        host::callStatic(s->hostClass, s->login, "()V");
}

void ConnectedSystems::disconnect(SocialNetworksTypes network)
{
    const Service* s = service(network);
    if (!s)
        return;
    // The stored authorisation goes first and does not depend on the host's answer, so the app
    // counts as disconnected whatever the logout call does.
    if (DAO* dao = DAO::sharedObject())
        dao->deleteSocialNetworkAuthorized(network);
    host::callStatic(s->hostClass, s->logout, "()V");
}

// The builders read the log without a null test; post() makes that test before it comes here.
host::Value::Map ConnectedSystems::record(SocialNetworksTypes network, QTrainingLog* log)
{
    switch (network) {
    case SocialNetworkRunkeeper: return runkeeperRecord(log);
    case SocialNetworkFitbit: return fitbitRecord(log);
    case SocialNetworkMapMyRun: return mmrRecord(log);
    default: return {};
    }
}

void ConnectedSystems::post(SocialNetworksTypes network, QTrainingLog* log)
{
    const Service* s = service(network);
    if (!s || !log)
        return;
    host::callStatic(s->hostClass, s->publish, "(Ljava/util/HashMap;)V", {host::Value(record(network, log))});
}

host::Value::Map ConnectedSystems::runkeeperRecord(QTrainingLog* log)
{
    host::Value::Map record{
        {"duration", static_cast<double>(log->getDuration())},
        {"type", "Running"},
        {"startDateTime", log->getTimeStamp()},
        {"total_distance", static_cast<double>(log->getDistance())},
        {"logId", log->getId()},
        {"notes", notes(log)},
    };
    const std::vector<QGPSLog*> points = allPoints(log);
    // A path needs separate start and end points. With fewer than two the record goes out without
    // the "path" key rather than with an empty one.
    if (points.size() >= 2) {
        // One block of cells for the whole route, not a map per point: a long
        // workout's record stays a few allocations, so its cost grows with its points.
        host::Value::List cells;
        // Five cells are written per point, so a route of 3 points takes 15.
        cells.reserve(points.size() * 5);
        // Point times are sent as seconds since the first point, which therefore gets 0; the
        // absolute start is already in "startDateTime".
        const double start = points.front()->getTimeStamp();
        for (size_t i = 0; i < points.size(); ++i) {
            // Three points give "start", "gps", "end"; two give just "start" and "end".
            const char* type = i == 0 ? "start" : (i + 1 == points.size() ? "end" : "gps");
            cells.emplace_back(points[i]->getAltitude());
            cells.emplace_back(points[i]->getLatitude());
            cells.emplace_back(points[i]->getLongitude());
            cells.emplace_back(points[i]->getTimeStamp() - start);
            cells.emplace_back(type);
        }
        // The column names must stay in the order in which the loop appends its cells, because a
        // cell is tied to its name by position alone.
        record["path"]
            = host::Value::records({"altitude", "latitude", "longitude", "timestamp", "type"}, std::move(cells));
    }
    return record;
}

host::Value::Map ConnectedSystems::fitbitRecord(QTrainingLog* log)
{
    const int metres = log->getDistance();
    // Duration goes out in milliseconds, so 1800 s becomes 1800000. A distance of 10 m or less,
    // zero included, is sent as "1.00"; 2500 m is sent as "2500.00".
    return {
        {"durationMillis", log->getDuration() * 1000},
        {"activityId", "90009"},
        {"startDateTime", log->getTimeStamp()},
        {"distance", metres <= 10 ? std::string("1.00") : TextFormat::fixed(metres, 2)},
        {"logId", log->getId()},
    };
}

// Writes the route as longitude,latitude entries separated by bars. Points A, B and C give
// "A,4|B,1,0|C,1,1|C,5,2": the first is marked 4, the following ones 1 with a counter from 0, and
// the last is repeated with mark 5 and the highest index. Fewer than two points give an empty
// text.
std::string ConnectedSystems::mmrRouteData(QTrainingLog* log)
{
    const std::vector<QGPSLog*> points = allPoints(log);
    if (points.size() < 2)
        return {};
    // Written into one text reserved for the whole route: no piece made and thrown away per point.
    std::string data;
    // A pair with six decimals takes up to 22 characters, which leaves room for mark, counter and
    // bar within 40; the extra 40 covers the repeated last point.
    data.reserve(points.size() * 40 + 40);
    auto pair = [&data](const QGPSLog* p) {
        TextFormat::appendFixed(data, p->getLongitude(), 6);
        data += ',';
        TextFormat::appendFixed(data, p->getLatitude(), 6);
    };
    pair(points.front());
    data += ",4|";
    // A 64-bit count has at most 20 digits, so the conversion fits and its error code need not be
    // read.
    char counter[24];
    auto appendCounter = [&](size_t n) {
        const auto end = std::to_chars(counter, counter + sizeof counter, n).ptr;
        data.append(counter, end);
    };
    for (size_t i = 1; i < points.size(); ++i) {
        pair(points[i]);
        data += ",1,";
        appendCounter(i - 1);
        data += '|';
    }
    pair(points.back());
    data += ",5,";
    appendCounter(points.size() - 1);
    return data;
}

host::Value::Map ConnectedSystems::mmrRecord(QTrainingLog* log)
{
    // Metres become miles with three decimals: 5000 m gives "3.107". The same text fills both
    // distance keys.
    const std::string miles = TextFormat::fixed(log->getDistance() / 1609.34, 3);
    const std::string description = notes(log);
    host::Value::Map record{
        {"time_taken", log->getDuration()},
        {"workout_type_id", "1"},
        {"startDateTime", log->getTimeStamp()},
        {"distance", miles},
        {"logId", log->getId()},
        {"workout_description", description},
        {"route_name", description},
        {"route_type_id", "1"},
        {"total_distance", miles},
    };
    // An empty route means too few points, and the key is then left out.
    std::string route = mmrRouteData(log);
    if (!route.empty())
        record["route_data"] = std::move(route);
    return record;
}

// The pointers are borrowed from the log's stages, so the result must not outlive them. A null
// log, a log without stages or a stage without points adds nothing.
std::vector<QGPSLog*> ConnectedSystems::allPoints(QTrainingLog* log)
{
    std::vector<QGPSLog*> points;
    if (auto* stages = log ? log->getExersises() : nullptr)
        for (auto& stage : *stages)
            if (auto* gps = stage->getGpsData())
                for (auto& point : *gps)
                    points.push_back(point.get());
    return points;
}

namespace {

// The store's list leaves out deleted workouts and those the service has.
bool waitsFor(DAO* dao, SocialNetworksTypes network, int logId)
{
    // No list from the store counts as not waiting, so nothing is posted then.
    if (auto* waiting = dao->getNotSharedLogsForNetwork(network))
        for (auto& log : *waiting)
            if (log->getId() == logId)
                return true;
    return false;
}

} // namespace

void ConnectedSystems::publishFinishedWorkout(SocialNetworksTypes network, QTrainingLog* log)
{
    DAO* dao = DAO::sharedObject();
    if (dao && log && waitsFor(dao, network, log->getId()))
        post(network, log);
}
