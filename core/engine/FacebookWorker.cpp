/*
 * Hands login requests and stories to the host's Facebook class and builds the address that
 * describes a finished workout. postTrainingEnd() takes that address from trainingObjectUrl(),
 * which gathers plan position, route, time, language and distance into one query, and passes it on
 * with the message and the log's id. The route is included when map sharing is on and is thinned
 * to keep the address short. Calls return without reporting whether a story was posted.
 */
#include "engine/FacebookWorker.h"

#include "data/DAO.h"
#include "data/DatabaseFiles.h"
#include "data/LocalizedText.h"
#include "data/QGPSLog.h"
#include "data/QTraining.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "data/TextFormat.h"
#include "engine/ConnectedSystems.h"
#include "engine/SharingSettings.h"
#include "host/Bridge.h"
#include "stage/LanguageType.h"
#include "stage/Log.h"
#include "data/ConvertingUtils.h"

#include <algorithm>
#include <vector>

namespace {

// Latitude comes first here, while the MapMyRun route puts longitude first.
std::string pointText(const QGPSLog& point)
{
    return TextFormat::fixed(point.getLatitude(), 6) + "_" + TextFormat::fixed(point.getLongitude(), 6) + "_"
           + TextFormat::fixed(point.getAltitude(), 6);
}

} // namespace

bool FacebookWorker::isAuthorised()
{
    // The value true is given both as the call's fallback and as the conversion's default, so a
    // missing or unusable answer reads as logged in.
    return host::callStatic(HostClass, "isSessionOpened", "()Z", {}, host::Value(true)).asBool(true);
}

void FacebookWorker::makeLogin() { host::callStatic(HostClass, "makeLogin", "()V"); }

const char* FacebookWorker::localeCode(stage::LanguageType language)
{
    switch (language) {
    case stage::LanguageType::Chinese: return "zh_CN";
    case stage::LanguageType::French: return "fr_FR";
    case stage::LanguageType::Italian: return "it_IT";
    case stage::LanguageType::German: return "de_DE";
    case stage::LanguageType::Spanish: return "es_ES";
    case stage::LanguageType::Russian: return "ru_RU";
    case stage::LanguageType::Korean: return "ko_KR";
    case stage::LanguageType::Japanese: return "ja_JP";
    case stage::LanguageType::Portuguese: return "pt_PT";
    default: return "en_US";
    }
}

// The log must not be null; postTrainingEnd() tests it before calling. Without a store or plan day
// the title uses week 0 and day 0, and without a store the route is left out too.
std::string FacebookWorker::trainingObjectUrl(QTrainingLog* log)
{
    DAO* dao = DAO::sharedObject();
    int week = 0, day = 0;
    if (dao)
        if (QTraining* planDay = dao->getTrainingById(log->gettrainingId())) {
            week = planDay->getWeek();
            day = planDay->getDay();
        }
    std::string url = SharingSettings::siteAddress() + FinishedPage + "?og:title=" + TextFormat::runHeader(week, day);

    const bool shareMap = dao && dao->isMapShare();
    if (log->getExersises() && log->getExersises()->count() > 0 && shareMap) {
        const std::vector<QGPSLog*> points = ConnectedSystems::allPoints(log);
        if (!points.empty()) {
            const size_t count = points.size();
            // Up to 150 points are taken one by one. With 300 the step is 2.0 and the samples are
            // the points 0, 2, 4 and so on up to 298.
            const double step = count <= MaxRoutePoints ? 1.0 : static_cast<double>(count) / MaxRoutePoints;
            url += "&route=";
            // Positions as k * step rather than a running sum, whose rounding
            // could add a 151st point.
            const size_t samples = std::min<size_t>(count, MaxRoutePoints);
            for (size_t k = 0; k < samples; ++k)
                url += pointText(*points[std::min(count - 1, static_cast<size_t>(k * step))]) + ";";
            // Sampling can stop short of the end, as at 298 of 0 to 299, so the last point is
            // appended separately and the route closes where the runner stopped.
            url += pointText(*points.back());
            url += "&endpoint=" + pointText(*points.back());
            url += "&startpoint=" + pointText(*points.front());
        }
    }
    // Whole minutes, rounded down: 1799 s gives 29.
    url += "&time=" + std::to_string(log->getDuration() / 60);
    url += "&logid=" + std::to_string(static_cast<unsigned>(log->getId()));
    url += std::string("&og:locale=") + localeCode(LocalizedText::getLanguage());
    // The unit setting chooses the key as well as the value: 5000 m is "distancevalue=5.000000" in
    // metric and goes under "distancevaluemiles" otherwise. A workout without distance sends
    // neither.
    if (log->getDistance() > 0) {
        const bool metric = ConvertingUtils::isMetric();
        url += metric ? "&distancevalue=" + TextFormat::fixed(log->getDistance() / 1000.0, 6)
                      : "&distancevaluemiles=" + TextFormat::fixed(log->getDistance() / 1609.34, 6);
    }
    return url;
}

void FacebookWorker::postTrainingEnd(QTrainingLog* log, const std::optional<std::string>& message)
{
    if (!log)
        return;
    const std::string url = trainingObjectUrl(log);
    stage::log("FacebookWorker: %s", url.c_str());
    // An absent message crosses as an empty host value, not as an empty string, so the two cases
    // stay distinct.
    host::callStatic(HostClass, "postTrainingLog", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {url, message ? host::Value(*message) : host::Value(), log->getId()});
}

void FacebookWorker::postAchievment(const std::string& picture, const std::string& title,
                                    const std::string& description)
{
    host::callStatic(HostClass, "postAchievment", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     {picture, title, description});
}

std::string FacebookWorker::getFbIconPath()
{
    return DatabaseFiles::pathInFolder(DatabaseFiles::writableFolder().value_or(""), "fbimage.png");
}

bool FacebookWorker::avatarSaved()
{
    // The folder is tested first because getFbIconPath() falls back to an empty folder name, which
    // would make the file test look in the wrong place.
    return DatabaseFiles::writableFolder() && DatabaseFiles::fileExistsAtPath(getFbIconPath());
}

std::string FacebookWorker::earnUrl() { return SharingSettings::siteAddress() + EarnedPage; }
