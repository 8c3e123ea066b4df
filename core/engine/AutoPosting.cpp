/*
 * Passes a just-finished workout to Facebook and the connected services, and an earned achievement
 * to Facebook as a story. Both paths return nothing to the results screen.
 */
#include "engine/AutoPosting.h"

#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/TextFormat.h"
#include "engine/ConnectedSystems.h"
#include "engine/FacebookWorker.h"

#include <optional>
#include <string>

void AutoPosting::resultsClosed(int logId, bool fromWorkout)
{
    DAO* dao = DAO::sharedObject();
    // Results opened from the history post nothing.
    if (!dao || !fromWorkout)
        return;
    // The shared check keeps reopened results from posting a workout already recorded as shared;
    // the services below are tried whether or not this branch runs.
    if (dao->isFacebookAutopost() && !dao->isLogSocialShared(logId, SocialNetworkFacebook))
        if (QTrainingLog* log = dao->getFullQTrainingLog(logId))
            FacebookWorker::postTrainingEnd(log, std::nullopt);
    ConnectedSystems::publishFinishedWorkout(logId);
}

// Achievement number 3 uses the picture 3.jpg for gold and 3p.jpg for silver.
void AutoPosting::achievementEarned(bool gold, int achievementNumber, int week, int day)
{
    // The story's picture lives on the maker's site, not among the app's pictures.
    const std::string picture = std::to_string(achievementNumber) + (gold ? "" : "p") + ".jpg";
    const std::string title = gold ? LocalizedText::get("GOLD_ACHIEVMENT", "Gold Achievment!")
                                   : LocalizedText::get("SILVER_ACHIEVMENT", "Silver Achievment!");
    const std::string description =
        TextFormat::fill(LocalizedText::get("FOR_COMPLETING", "For completing %s workout"), {TextFormat::runHeader(week, day)});
    FacebookWorker::postAchievment(picture, title, description);
}
