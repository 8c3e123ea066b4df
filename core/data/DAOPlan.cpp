// Plan days, stages, cue sounds, and the tips and quotes that open as plan days are
// completed. Plan and tips files are read-only.

#include "data/DAO.h"
#include "data/QTip.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/StoreGuard.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

// Looks up one plan day by plan and position. Returns nullptr when no row matches, so callers must
// check the result. The plan type is not copied into the object; getTrainingById does copy it.
QTraining* DAO::getTraining(int trainingType, int sequenceNum)
{
    return store::unguarded([&]() -> QTraining* {
        SQLite::Statement query(*m_plan, "SELECT id,week,day,sequencenum,shortdesc, achieve_id, tip_id, quoute_id "
                                         "FROM workingdays WHERE trainingtype=@trtype AND sequencenum=@seqnum");
        // SQLite numbers named parameters in order of first appearance, so index 1 is @trtype and
        // 2 is @seqnum. Reordering the WHERE clause means reordering these binds.
        query.bind(1, trainingType);
        query.bind(2, sequenceNum);
        QTraining* training = nullptr;
        while (query.executeStep()) {
            // Created only once a row arrives, which is what keeps the no-match result null. If
            // several rows matched, they would all write to the same object and the last would
            // win.
            if (!training)
                training = QTraining::create();
            training->setId(static_cast<int>(query.getColumn(0).getInt64()));
            // Week and day are stored counting from 0 and handed out counting from 1: a stored
            // week 0, day 2 becomes week 1, day 3.
            training->setWeek(query.getColumn(1).getInt() + 1);
            training->setDay(query.getColumn(2).getInt() + 1);
            training->setPosition(query.getColumn(3).getInt());
            // The text pointer belongs to the statement and is valid only until its next step, so
            // it is copied into a string. A NULL column reads as empty text.
            training->setDescription(std::string(query.getColumn(4).getText()));
            training->setAchievment(query.getColumn(5).getInt());
            training->setTipId(query.getColumn("tip_id").getInt());
            training->setQuoteId(query.getColumn("quoute_id").getInt());
        }
        return training;
    });
}

// Same mapping as getTraining, including the shift of week and day by one and nullptr for an
// unknown id, but keyed by row id and with the plan type filled in.
QTraining* DAO::getTrainingById(int trainingId)
{
    return store::unguarded([&]() -> QTraining* {
        SQLite::Statement query(*m_plan, "SELECT id,week,day,sequencenum,shortdesc, trainingtype, tip_id, quoute_id, "
                                         "achieve_id FROM workingdays WHERE id=@trid");
        query.bind(1, static_cast<int64_t>(trainingId));
        QTraining* training = nullptr;
        while (query.executeStep()) {
            if (!training)
                training = QTraining::create();
            training->setId(trainingId);
            training->setWeek(query.getColumn(1).getInt() + 1);
            training->setDay(query.getColumn(2).getInt() + 1);
            training->setPosition(query.getColumn(3).getInt());
            training->setDescription(std::string(query.getColumn(4).getText()));
            training->settrainingType(query.getColumn("trainingtype").getInt());
            training->setTipId(query.getColumn("tip_id").getInt());
            training->setQuoteId(query.getColumn("quoute_id").getInt());
            training->setAchievment(query.getColumn("achieve_id").getInt());
        }
        return training;
    });
}

// An aggregate without GROUP BY yields exactly one row, so an unknown plan gives 0.
int DAO::getTrainingCountForTrainingType(int trainingType)
{
    return store::unguarded([&] {
        SQLite::Statement query(*m_plan, "SELECT count(*) FROM workingdays WHERE trainingtype=@trtype");
        query.bind(1, trainingType);
        int count = 0;
        while (query.executeStep())
            count = query.getColumn(0).getInt();
        return count;
    });
}

// Gives the highest position, not the number of days: for days at positions 0, 1 and 2 this is 2,
// while getTrainingCountForTrainingType returns 3.
int DAO::getMaxSequenceCountForProgram(int trainingType)
{
    return store::unguarded([&] {
        SQLite::Statement query(*m_plan, "SELECT MAX(sequencenum) FROM workingdays WHERE trainingtype=@trtype");
        query.bind(1, trainingType);
        int max = 0;
        while (query.executeStep())
            max = query.getColumn(0).getInt(); // NULL for a plan without days reads as 0
        return max;
    });
}

// Loads the stages of a day in the order they are to be run. A day without stages gives nullptr,
// not an empty array, because the array is created with the first row.
stage::Array<QTrainingExercise>* DAO::getExercisesForTraining(int trainingId)
{
    return store::unguarded([&]() -> stage::Array<QTrainingExercise>* {
        SQLite::Statement query(*m_plan, "SELECT id,exercise_type,sequence_num,duration,distance,repeats,short_desc,"
                                         "soundGroup FROM exercises WHERE training_id=@trid ORDER BY sequence_num");
        query.bind(1, static_cast<int64_t>(trainingId));
        stage::Array<QTrainingExercise>* stages = nullptr;
        while (query.executeStep()) {
            if (!stages)
                stages = stage::Array<QTrainingExercise>::create();
            auto* exercise = QTrainingExercise::create();
            exercise->setId(static_cast<int>(query.getColumn(0).getInt64()));
            exercise->setTrainingId(trainingId);
            exercise->setExerciseType(static_cast<ExerciseTypes>(query.getColumn(1).getInt()));
            exercise->setSequenceNum(query.getColumn(2).getInt());
            exercise->setDuration(query.getColumn(3).getInt());
            exercise->setDistance(query.getColumn(4).getInt());
            exercise->setRepeats(query.getColumn(5).getInt());
            exercise->setDescription(std::string(query.getColumn(6).getText()));
            exercise->setSoundType(static_cast<SoundTypes>(query.getColumn(7).getInt()));
            stages->add(exercise);
        }
        return stages;
    });
}

// Picks one sound at random among those registered for the action, so repeated calls can return
// different ids. Returns 0 when the action has no sound.
int DAO::getSoundIdForType(int soundType)
{
    return store::unguarded([&] {
        SQLite::Statement query(*m_plan,
                                "SELECT sound_id FROM sounds WHERE action_id=@actId ORDER BY RANDOM() LIMIT 1;");
        query.bind(1, soundType);
        int id = 0;
        while (query.executeStep())
            id = query.getColumn(0).getInt();
        return id;
    });
}

namespace {

// The row of a tip in the language's table, or the English one when the language
// lacks it (a translation not yet made), so a tip never shows up blank.
std::string tipRowQuery(const std::string& table, const std::string& columns)
{
    // A table name cannot be a bound parameter, so it is joined into the SQL text. Rows with a
    // NULL or empty head count as absent, which lets the English row take over.
    auto from = [&](const std::string& name, int pick) {
        return "SELECT " + columns + ", " + std::to_string(pick) + " AS pick FROM " + name
               + " WHERE tip_id=@id AND head IS NOT NULL AND head <> ''";
    };
    // For table "de", its row carries pick 0 and the English one pick 1; sorting by pick and
    // keeping one row gives "de" if it has the tip, else "en". Both halves name the same @id, so
    // it is a single parameter and callers bind index 1 once.
    std::string rows = from(table, 0);
    if (table != "en")
        rows += " UNION ALL " + from("en", 1);
    return "SELECT " + columns + " FROM (" + rows + ") ORDER BY pick LIMIT 1";
}

} // namespace

// Splits the days of a plan into open and locked ones, judged by the furthest day in the log. With
// no matching day the array is empty, not null, so tipsHeaders can loop over it directly.
stage::Array<QTraining>* DAO::tipsExercises(int trainingType, bool available)
{
    auto* days = stage::Array<QTraining>::create();
    // Stays -1 while nothing is logged, which makes the bound below 0 and opens just the day at
    // position 0. MAX over no rows still returns one row holding NULL, hence the isNull test;
    // reading it as 0 would open position 1 too early.
    int frontier = -1;
    store::guarded([&] {
        SQLite::Statement query(*m_log,
                                "SELECT MAX(sequenceNum) FROM traininglog WHERE training_type=@type AND deleted=0");
        query.bind(1, trainingType);
        while (query.executeStep())
            if (!query.getColumn(0).isNull())
                frontier = query.getColumn(0).getInt();
    });
    store::guarded([&] {
        // The day right after the last completed one is open too.
        SQLite::Statement query(
            *m_plan, available ? "select id,week,day,sequencenum,shortdesc,tip_id, quoute_id from workingdays "
                                 "where sequencenum<=@seq AND trainingtype=@trtype  order by sequencenum ASC"
                               : "select id,week,day,sequencenum,shortdesc,tip_id, quoute_id from workingdays "
                                 "where sequencenum>@seq AND trainingtype=@trtype  order by sequencenum ASC");
        // With 4 as the highest completed position, the bound is 5: days up to 5 are open and 6
        // onward locked. Earlier days that were skipped count as open, since only the maximum
        // matters.
        query.bind(1, frontier + 1);
        query.bind(2, trainingType);
        while (query.executeStep()) {
            auto* day = QTraining::create();
            // Week and day stay zero-based here, unlike in getTraining, because tipsHeaders adds
            // the 1. Shifting them here as well would count twice.
            day->setWeek(query.getColumn("week").getInt());
            day->setDay(query.getColumn("day").getInt());
            day->setTipId(query.getColumn("tip_id").getInt());
            day->setId(static_cast<int>(query.getColumn("id").getInt64()));
            day->setQuoteId(query.getColumn("quoute_id").getInt());
            days->add(day);
        }
    });
    return days;
}

stage::Array<QTraining>* DAO::getAvailableTipsExercises(int trainingType) { return tipsExercises(trainingType, true); }

stage::Array<QTraining>* DAO::getUnAvailableTipsExercises(int trainingType)
{
    return tipsExercises(trainingType, false);
}

// Appends one tip per day to the given array, then fills in headers for the whole array, including
// entries the caller put there beforehand.
stage::Array<QTip>* DAO::tipsHeaders(stage::Array<QTip>* tips, stage::Array<QTraining>* days)
{
    for (auto& day : *days) {
        auto* tip = QTip::create();
        tip->setWeek(day->getWeek() + 1);
        tip->setDay(day->getDay() + 1);
        tip->setId(day->getTipId());
        tip->setQuoteId(day->getQuoteId());
        tip->setWorkoutId(day->getId());
        tips->add(tip);
    }
    return store::unguarded([&] {
        // The table name comes from a fixed list of languages, never from outside.
        SQLite::Statement query(*m_tips, tipRowQuery(tipsTable(), "head"));
        for (auto& tip : *tips) {
            // One prepared statement serves all tips. SQLite refuses a new bind on a statement
            // that has been stepped and not reset, so the reset must come first.
            query.reset();
            query.bind(1, tip->getId());
            while (query.executeStep())
                tip->setHeader(std::string(query.getColumn(0).getText()));
        }
        return tips;
    });
}

stage::Array<QTip>* DAO::getAvailableTipsHeaders(int trainingType)
{
    // Added before the days so that it stays at the front; its header is looked up by tipsHeaders
    // along with the others.
    auto* tips = stage::Array<QTip>::create();
    // The fixed first entry of the open tips.
    auto* first = QTip::create();
    first->setId(QTip::PrivacyPolicyId);
    first->setQuoteId(83);
    // This entry comes from no plan day, so it carries -1 where the others hold a day's id.
    first->setWorkoutId(-1);
    tips->add(first);
    return tipsHeaders(tips, getAvailableTipsExercises(trainingType));
}

stage::Array<QTip>* DAO::getUnAvailableTipsHeaders(int trainingType)
{
    return tipsHeaders(stage::Array<QTip>::create(), getUnAvailableTipsExercises(trainingType));
}

// Collects the tips linked to a day, in link order, with header and text. Without links the result
// is an empty array.
stage::Array<QTip>* DAO::getTipsForWorkout(int trainingId)
{
    return store::unguarded([&] {
        auto* tips = stage::Array<QTip>::create();
        SQLite::Statement links(*m_plan, "SELECT tip_id FROM ex_to_tips WHERE work_id=@id ORDER BY sequence ASC");
        links.bind(1, trainingId);
        // The links and the texts are read through separate database connections, so they are
        // matched here tip by tip instead of with a join.
        SQLite::Statement texts(*m_tips, tipRowQuery(tipsTable(), "head,text"));
        while (links.executeStep()) {
            auto* tip = QTip::create();
            tip->setId(links.getColumn(0).getInt());
            tip->setWorkoutId(trainingId);
            texts.reset();
            texts.bind(1, tip->getId());
            while (texts.executeStep()) {
                tip->setHeader(std::string(texts.getColumn("head").getText()));
                tip->setText(std::string(texts.getColumn("text").getText()));
            }
            // The tip is added even if no text row was found, so the list keeps one entry per
            // link.
            tips->add(tip);
        }
        return tips;
    });
}

// Quotes live in the same tables as tips: the quote id is matched against tip_id and the row's
// head is the quote, with the same fallback to English. A null tip is ignored.
void DAO::setQuoteForTip(QTip* tip)
{
    if (!tip)
        return;
    store::unguarded([&] {
        SQLite::Statement query(*m_tips, tipRowQuery(tipsTable(), "head"));
        query.bind(1, tip->getQuoteId());
        while (query.executeStep())
            tip->setQuote(std::string(query.getColumn(0).getText()));
    });
    // Never none after the call, so the tip view always has a quote to show.
    if (!tip->getQuote())
        tip->setQuote(std::string());
}
