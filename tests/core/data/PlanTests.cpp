/*
 * Checks how the store reads plan days, their stages, sounds, tips and quotes from a small sample
 * plan that is filled in anew for each test. The expected ids and texts are the sample's rows, so
 * a change to fillSamplePlan has to be matched here. Which tips are open is not part of the plan:
 * it follows from the finished workouts in the log, which the tests add through saveTraining. The
 * language of the tips comes from a setting on the application, which a test sets before it reads.
 */
#include "StoreTestSupport.h"

#include "data/DatabaseError.h"
#include "data/QTip.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingLog.h"

#include <gtest/gtest.h>

#include <set>

using namespace datatest;

namespace {

class PlanTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        fillSamplePlan(planFile(), tipsFile());
    }

    // A finished workout of plan type 1 at a plan position.
    void completePosition(int trainingId, int position)
    {
        // Plan type and position are what open further tips, so both must be set; a log of another
        // type leaves this plan as it was.
        auto* log = QTrainingLog::create();
        log->settrainingId(trainingId);
        log->settrainingType(1);
        log->setSequenceNum(position);
        dao().saveTraining(log);
    }

    // Keeps the order of the list, so comparing the result checks order, missing entries and
    // doubles at once.
    static std::vector<int> tipIds(stage::Array<QTip>* tips)
    {
        std::vector<int> ids;
        for (auto& tip : *tips)
            ids.push_back(tip->getId());
        return ids;
    }
};

TEST_F(PlanTest, PlanDayByPositionIsOneBased)
{
    // The position asked for is zero-based while week and day come back one-based: position 1 is
    // the second day, id 2, reported as week 1, day 2.
    QTraining* day = dao().getTraining(1, 1);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->getId(), 2);
    EXPECT_EQ(day->getWeek(), 1);
    EXPECT_EQ(day->getDay(), 2);
    EXPECT_EQ(day->getPosition(), 1);
    EXPECT_EQ(day->getDescription(), "Day two");
    EXPECT_EQ(day->getAchievment(), 6);
    EXPECT_EQ(day->getTipId(), 102);
    EXPECT_EQ(day->getQuoteId(), 202);
    // The stages are not loaded with the day; they take a separate call to
    // getExercisesForTraining.
    EXPECT_EQ(day->getExersises(), nullptr);
    // The sample's four days hold positions 0 to 3, so 4 is one past the end. Both this and a plan
    // type without days give null rather than an error.
    EXPECT_EQ(dao().getTraining(1, 4), nullptr);
    EXPECT_EQ(dao().getTraining(3, 0), nullptr);
}

TEST_F(PlanTest, PlanDayByIdCarriesItsType)
{
    QTraining* day = dao().getTrainingById(4);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->getWeek(), 2);
    EXPECT_EQ(day->getDay(), 1);
    EXPECT_EQ(day->gettrainingType(), 1);
    EXPECT_EQ(day->getAchievment(), 8);
    EXPECT_EQ(dao().getTrainingById(3)->getDescription(), std::string()); // NULL reads as empty
    EXPECT_EQ(dao().getTrainingById(999), nullptr);
}

TEST_F(PlanTest, CountsOfAPlan)
{
    EXPECT_EQ(dao().getTrainingCountForTrainingType(1), 4);
    EXPECT_EQ(dao().getMaxSequenceCountForProgram(1), 3);
    EXPECT_EQ(dao().getTrainingCountForTrainingType(7), 0);
    // An unknown plan gives 0, the same answer as a plan whose single day is at position 0, so
    // only the count tells the two apart.
    EXPECT_EQ(dao().getMaxSequenceCountForProgram(7), 0);
}

TEST_F(PlanTest, StagesInSequenceOrder)
{
    auto* stages = dao().getExercisesForTraining(1);
    ASSERT_NE(stages, nullptr);
    std::vector<int> ids;
    for (auto& stage : *stages)
        ids.push_back(stage->getId());
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14}));
    QTrainingExercise* run = stages->at(1);
    EXPECT_EQ(run->getTrainingId(), 1);
    EXPECT_EQ(run->getExerciseType(), ExerciseTypeRun);
    EXPECT_EQ(run->getSequenceNum(), 1);
    EXPECT_EQ(run->getDuration(), 60);
    EXPECT_EQ(run->getSoundType(), SoundTypeRun);
    EXPECT_EQ(run->getDescription(), "Run");
    EXPECT_EQ(stages->at(3)->getDescription(), std::string());
    // A day without stages gives null, not an empty array, so callers must check before they loop.
    // getTipsForWorkout differs: it returns an empty array.
    EXPECT_EQ(dao().getExercisesForTraining(4), nullptr);
}

TEST_F(PlanTest, SoundIsPickedAtRandomAmongItsKind)
{
    // Stops as soon as two different ids have come up. Even if just two sounds were drawn evenly,
    // 200 equal draws would have odds of 1 in 2^199, so the test does not fail by chance in
    // practice.
    std::set<int> seen;
    for (int i = 0; i < 200 && seen.size() < 2; ++i)
        seen.insert(dao().getSoundIdForType(10));
    EXPECT_GE(seen.size(), 2u);
    for (int id : seen)
        EXPECT_TRUE(id >= 1 && id <= 4);
    EXPECT_EQ(dao().getSoundIdForType(0), 7);
    // A kind without sounds gives 0 instead of an error.
    EXPECT_EQ(dao().getSoundIdForType(13), 0);
}

TEST_F(PlanTest, WithNothingDoneOnlyTheFirstPositionIsOpen)
{
    auto* open = dao().getAvailableTipsExercises(1);
    ASSERT_EQ(open->count(), 1u);
    EXPECT_EQ(open->at(0)->getId(), 1);
    EXPECT_EQ(open->at(0)->getWeek(), 0); // stored, zero-based
    EXPECT_EQ(open->at(0)->getTipId(), 101);
    EXPECT_EQ(open->at(0)->getQuoteId(), 201);
    // Open and closed days together make up the whole plan: 1 + 3 = 4.
    EXPECT_EQ(dao().getUnAvailableTipsExercises(1)->count(), 3u);

    auto* headers = dao().getAvailableTipsHeaders(1);
    // The entry with id -2 is put in front of the plan's own tips. It belongs to no day, hence the
    // workout id of -1 below.
    EXPECT_EQ(tipIds(headers), (std::vector<int>{-2, 101}));
    EXPECT_EQ(headers->at(0)->getQuoteId(), 83);
    EXPECT_EQ(headers->at(0)->getWorkoutId(), -1);
    EXPECT_EQ(headers->at(0)->getHeader(), "Before you start");
    EXPECT_EQ(headers->at(1)->getHeader(), "Shoes");
    // One-based here, while getAvailableTipsExercises gives 0 for the same day's week. The two
    // lists must not be mixed without converting.
    EXPECT_EQ(headers->at(1)->getWeek(), 1);
    EXPECT_EQ(headers->at(1)->getDay(), 1);
    EXPECT_EQ(headers->at(1)->getWorkoutId(), 1);
    EXPECT_EQ(tipIds(dao().getUnAvailableTipsHeaders(1)), (std::vector<int>{102, 103, 104}));
}

TEST_F(PlanTest, CompletingADayOpensTheNextOneAndDeletingClosesItAgain)
{
    completePosition(2, 1);
    // The highest finished position opens everything up to the one after it. Position 1 is done,
    // so 0, 1 and 2 are open, although position 0 itself was never finished.
    EXPECT_EQ(tipIds(dao().getAvailableTipsHeaders(1)), (std::vector<int>{-2, 101, 102, 103}));
    EXPECT_EQ(tipIds(dao().getUnAvailableTipsHeaders(1)), (std::vector<int>{104}));
    // A workout of another plan type does not count for this one.
    auto* other = QTrainingLog::create();
    other->settrainingType(2);
    // Position 3 would open all four days if it were counted for plan type 1; the count below
    // stays at 3.
    other->setSequenceNum(3);
    dao().saveTraining(other);
    EXPECT_EQ(dao().getAvailableTipsExercises(1)->count(), 3u);

    // Log 1 is the workout saved first, the only one of plan type 1. With it gone the list is back
    // to the first position, so what is open follows the logs that exist now.
    dao().deleteTrainingLogWithId(1);
    EXPECT_EQ(dao().getAvailableTipsExercises(1)->count(), 1u);
}

// A translation that lacks a tip shows the English one instead of nothing.
TEST_F(PlanTest, HeaderMissingFromTheLanguageTableFallsBackToEnglish)
{
    stage::Application::setCurrentLanguage(stage::LanguageType::Portuguese);
    auto* headers = dao().getAvailableTipsHeaders(1);
    ASSERT_EQ(headers->count(), 2u);
    EXPECT_EQ(headers->at(0)->getHeader(), "Before you start");
    EXPECT_EQ(headers->at(1)->getHeader(), "Sapatos");
    // Id 999 is in neither the Portuguese nor the English table, so the fallback finds nothing
    // either and the quote becomes empty text.
    auto* missingEverywhere = QTip::create();
    missingEverywhere->setQuoteId(999);
    dao().setQuoteForTip(missingEverywhere);
    EXPECT_EQ(missingEverywhere->getQuote(), "") << "no row in either table";
}

TEST_F(PlanTest, LanguagesWithoutATableReadEnglish)
{
    struct Case {
        stage::LanguageType language;
        const char* table;
    };
    using L = stage::LanguageType;
    // The table names are not ISO codes throughout: Chinese is ch and Japanese is jp. Hungarian
    // and Dutch have no table of their own and share the English one.
    const Case cases[] = {{L::English, "en"},  {L::Chinese, "ch"},    {L::French, "fr"},    {L::Italian, "it"},
                          {L::German, "de"},   {L::Spanish, "es"},    {L::Russian, "ru"},   {L::Korean, "ko"},
                          {L::Japanese, "jp"}, {L::Portuguese, "pt"}, {L::Hungarian, "en"}, {L::Dutch, "en"}};
    for (auto& c : cases)
        EXPECT_STREQ(DAO::tipsTableForLanguage(c.language), c.table);

    stage::Application::setCurrentLanguage(stage::LanguageType::Hungarian);
    auto* tips = dao().getTipsForWorkout(1);
    ASSERT_EQ(tips->count(), 2u);
    EXPECT_EQ(tips->at(0)->getHeader(), "Shoes");
}

TEST_F(PlanTest, TipsOfADayInLinkOrderWithTexts)
{
    auto* tips = dao().getTipsForWorkout(1);
    EXPECT_EQ(tipIds(tips), (std::vector<int>{101, 102}));
    EXPECT_EQ(tips->at(1)->getHeader(), "Breathing");
    EXPECT_EQ(tips->at(1)->getText(), "Breathe");
    // Each tip carries the workout it was asked for, here 1.
    EXPECT_EQ(tips->at(1)->getWorkoutId(), 1);
    EXPECT_TRUE(dao().getTipsForWorkout(4)->empty());
}

TEST_F(PlanTest, QuoteIsNeverNoneAfterLookup)
{
    auto* tip = QTip::create();
    tip->setQuoteId(201);
    dao().setQuoteForTip(tip);
    EXPECT_EQ(tip->getQuote(), "Quote one");
    tip->setQuoteId(299);
    // Clears the text of the first lookup, so that the empty string below can only come from the
    // second one, which finds no row for 299.
    tip->setQuote(std::nullopt);
    dao().setQuoteForTip(tip);
    EXPECT_EQ(tip->getQuote(), std::string());
    // A null tip is accepted and ignored; the check is that the call returns.
    dao().setQuoteForTip(nullptr);
}

TEST_F(PlanTest, PlanErrorsReachTheCaller)
{
    // The store is let go before its plan file is overwritten, so that dao() below meets the new
    // bytes. They lack the header every SQLite database starts with, which SQLite reports as "not
    // a database".
    reopen();
    writeBytes(planFile(), std::vector<uint8_t>(4096, 0x5a));
    DAO& store = dao();
    EXPECT_THROW(store.getTraining(1, 0), DatabaseError);
    EXPECT_THROW(store.getExercisesForTraining(1), DatabaseError);
    EXPECT_THROW(store.getSoundIdForType(0), DatabaseError);
    EXPECT_THROW(store.getTipsForWorkout(1), DatabaseError);
    // The open-tips lists are guarded: the plan failure leaves them empty.
    EXPECT_TRUE(store.getAvailableTipsExercises(1)->empty());
    // Caught by hand because EXPECT_THROW cannot look into the exception. The file name comes
    // without its folder, and renaming that source file changes the expected text.
    try {
        store.getTrainingCountForTrainingType(1);
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.file(), "DAOPlan.cpp");
        EXPECT_GT(e.line(), 0u);
        EXPECT_NE(e.message().find("not a database"), std::string::npos) << e.message();
    }
}

} // namespace
