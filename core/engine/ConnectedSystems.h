#pragma once

// ConnectedSystems: the fitness services (Runkeeper, Fitbit, MapMyRun) the host
// logs in to and publishes to. The core builds each service's publish record, a
// host map with fixed keys and formats; the host uploads it and reports back
// through the RunkeeperHelper, FitbitHelper and MMRHelper callbacks, which mark the
// workout published (SocialCallbacks).
//
//   ConnectedSystems::connect(SocialNetworkFitbit);
//   ConnectedSystems::post(SocialNetworkFitbit, DAO::sharedObject()->getFullQTrainingLog(id));
//   ConnectedSystems::publishFinishedWorkout(SocialNetworkFitbit, log);   // leaving the results of a workout

#include "data/SocialNetworksTypes.h"
#include "host/Value.h"

#include <string>
#include <vector>

class QGPSLog;
class QTrainingLog;

class ConnectedSystems {
public:
    ConnectedSystems() = delete;

    static constexpr SocialNetworksTypes Services[]
        = {SocialNetworkRunkeeper, SocialNetworkFitbit, SocialNetworkMapMyRun};

    struct Service {
        const char* hostClass;
        const char* login;
        const char* logout;
        const char* publish;
        const char* nameKey;
        const char* englishName;
    };
    // nullptr for Facebook and Twitter.
    static const Service* service(SocialNetworksTypes network);
    // The localized display name ("Runkeeper"...).
    static std::string displayName(SocialNetworksTypes network);

    static void connect(SocialNetworksTypes network);
    // Forgets the authorisation and logs the host out.
    static void disconnect(SocialNetworksTypes network);
    // Sends the record of a full workout (stages and points); nothing without a log.
    static void post(SocialNetworksTypes network, QTrainingLog* log);
    static host::Value::Map record(SocialNetworksTypes network, QTrainingLog* log);

    static host::Value::Map runkeeperRecord(QTrainingLog* log);
    static host::Value::Map fitbitRecord(QTrainingLog* log);
    static host::Value::Map mmrRecord(QTrainingLog* log);
    static std::string mmrRouteData(QTrainingLog* log);

    // The points of all stages, stage after stage, each in stored order.
    static std::vector<QGPSLog*> allPoints(QTrainingLog* log);

    // Sends a workout read in full to the service unless it has got it already; a
    // deleted workout goes nowhere.
    static void publishFinishedWorkout(SocialNetworksTypes network, QTrainingLog* log);

    static void connectRunkeeper() { connect(SocialNetworkRunkeeper); }
    static void disconnectRunkeeper() { disconnect(SocialNetworkRunkeeper); }
    static void postTrainingRunkeeper(QTrainingLog* log) { post(SocialNetworkRunkeeper, log); }
    static void postTrainingRunkeeperPreauthorized(QTrainingLog* log) { post(SocialNetworkRunkeeper, log); }
    static void connectFitbit() { connect(SocialNetworkFitbit); }
    static void disconnectFitbit() { disconnect(SocialNetworkFitbit); }
    static void postTrainingFitbit(QTrainingLog* log) { post(SocialNetworkFitbit, log); }
    static void postTrainingFitbitPreauthorized(QTrainingLog* log) { post(SocialNetworkFitbit, log); }
    static void connectMMR() { connect(SocialNetworkMapMyRun); }
    static void disconnectMMR() { disconnect(SocialNetworkMapMyRun); }
    static void postTrainingMMR(QTrainingLog* log) { post(SocialNetworkMapMyRun, log); }
    static void postTrainingMMRPreauthorized(QTrainingLog* log) { post(SocialNetworkMapMyRun, log); }
};
