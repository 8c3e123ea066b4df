/*
 * Grades a finished workout, records the grade for its plan day and tells the caller whether there
 * is something new to show. award() grades the log through kindFor(), logs the finish events, then
 * acts on the kind the store already holds for that day. That kind is read before anything is
 * written, so the outcome reflects what the day had before this workout.
 */
#include "engine/AchievmentAward.h"

#include "data/DAO.h"
#include "data/QTraining.h"
#include "data/QTrainingLog.h"
#include "engine/Analytics.h"
#include "engine/QEngine.h"
#include "engine/TrackingSystems.h"

#include <cstdio>

namespace {

void logMilestones(DAO* dao, const QTraining* day)
{
    const int type = QEngine::sharedObject()->getCurrentTrainingType();
    if (day) {
        char name[64];
        std::snprintf(name, sizeof name, "FINISHED WEEK %d DAY %d EVENT", day->getWeek(), day->getDay());
        Analytics::logEvent(name);
    }
    const int completed = dao->getNumberOfCompletedTrainings(type);
    // The totals are compared for equality, so a milestone is logged when the count stands exactly
    // at it: 3 logs an event, 4 does not unless the plan has 4 trainings.
    switch (completed) {
    case 1: Analytics::logEvent("FINISHED_1_TRAININGS"); break;
    case 3: Analytics::logEvent("FINISHED_3_TRAININGS"); break;
    case 10: Analytics::logEvent("FINISHED_10_TRAININGS"); break;
    case 15: Analytics::logEvent("FINISHED_15_TRAININGS"); break;
    default:
        if (completed == dao->getTrainingCountForTrainingType(type))
            Analytics::logEvent("FINISHED_ALL_TRAININGS");
    }
}

} // namespace

AchievmentTypes AchievmentAward::kindFor(double percentCompleted)
{
    return percentCompleted < GoldPercent ? SilverAchievment : GoldAchievment;
}

AchievmentAward::Outcome AchievmentAward::award(const QTrainingLog* log, const QTraining* day)
{
    DAO* dao = DAO::sharedObject();
    if (!log || !dao)
        return NothingNew;
    const AchievmentTypes earned = kindFor(log->getPercentCompleted());
    Analytics::logEvent(earned == SilverAchievment ? "FINISHED_TRAINING_SILVER_EVENT" : "FINISHED_TRAINING_GOLD_EVENT");
    const int dayId = log->gettrainingId();
    const int held = dao->getAchievmentForTraining(dayId);
    logMilestones(dao, day);
    switch (held) {
    case NoAchievment: dao->addAchievment(dayId, earned); return ShowPopup;
    case SilverAchievment:
        // Silver over silver stores nothing and shows no popup; silver followed by a workout at 80
        // % is replaced by gold and shown.
        if (earned != GoldAchievment)
            return NothingNew;
        dao->updateAchievment(dayId, GoldAchievment);
        return ShowPopup;
    default: TrackingSystems::showMPointsAchievmentIfAvailable(); return AlreadyGold;
    }
}
