/*
 * Checks the starting values of freshly created records, and how a record holds on to a list given
 * to it. The first test reads getters straight after create(), and the second follows reference
 * counts through the list setters. Objects from create() are also referenced by the shared
 * autorelease pool, so the fixture drains it after each test, and the second test drains it midway
 * before looking at who still holds a list.
 */
#include "data/GPSData.h"
#include "data/QGPSLog.h"
#include "data/QMusicState.h"
#include "data/QTip.h"
#include "data/QTraining.h"
#include "data/QTrainingExercise.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "stage/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

class RecordTest : public ::testing::Test {
protected:
    void TearDown() override { stage::AutoreleasePool::shared().drain(); }
};

TEST_F(RecordTest, UnsetNumbersAreRecognisable)
{
    auto* stage = QTrainingExercise::create();
    for (int value : {stage->getId(), stage->getTrainingId(), int(stage->getExerciseType()), stage->getSequenceNum(),
                      stage->getDuration(), stage->getDistance(), stage->getRepeats(), int(stage->getSoundType())})
        EXPECT_EQ(value, -1);
    EXPECT_FALSE(stage->getDescription());

    auto* stored = QTrainingExerciseLog::create();
    for (int value : {stored->getId(), stored->getTrainingId(), stored->getExerciseId(), int(stored->getExerciseType()),
                      stored->getDuration(), stored->getDistance(), stored->getRepeats()})
        EXPECT_EQ(value, -1);
    EXPECT_EQ(stored->getGpsData(), nullptr);

    auto* point = QGPSLog::create();
    EXPECT_EQ(point->getId(), -1);
    EXPECT_EQ(point->getExerciseLogId(), -1);
    for (double value : {point->getLongitude(), point->getLatitude(), point->getTimeStamp(),
                         point->getDistanceFromPrevious(), point->getSpeed()})
        EXPECT_EQ(value, -1.0);

    auto* log = QTrainingLog::create();
    // A whole workout starts at zero, unlike its stages above, where -1 marks a figure that was
    // not set.
    EXPECT_EQ(log->getDuration(), 0);
    EXPECT_EQ(log->getDistance(), 0);
    EXPECT_EQ(log->getPercentCompleted(), 0.0);
    EXPECT_EQ(log->getExersises(), nullptr);

    auto* tip = QTip::create();
    EXPECT_EQ(tip->getId(), 0);
    EXPECT_FALSE(tip->getHeader() || tip->getText() || tip->getQuote());

    auto* music = QMusicState::create();
    EXPECT_EQ(music->getState(), NoMusic);
    EXPECT_FALSE(music->getIsAlbum());
    EXPECT_FALSE(music->getArtistId());

    auto* sample = GPSData::create();
    EXPECT_EQ(sample->getLatitude() + sample->getLongitude() + sample->getTimeStamp() + sample->getID(), 0.0);
}

TEST_F(RecordTest, ListsAreRetainedAndReleasedWithTheRecord)
{
    stage::RefPtr<stage::Array<QGPSLog>> points = stage::Array<QGPSLog>::create();
    {
        stage::RefPtr<QTrainingExerciseLog> stage = QTrainingExerciseLog::create();
        stage->setGpsData(points);
        stage->setGpsData(points); // the one already held: no change
        stage::AutoreleasePool::shared().drain();
        // With the pool's reference gone, two are left: points and the record. A setter that
        // retained again for the same list would give 3.
        EXPECT_EQ(points->getReferenceCount(), 2u);
    }
    // The pool gave up the record in the drain above, so the closing brace destroyed it and
    // released its list.
    EXPECT_EQ(points->getReferenceCount(), 1u);

    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    log->setExersises(stage::Array<QTrainingExerciseLog>::create());
    stage::AutoreleasePool::shared().drain();
    // No RefPtr holds this list, so after the drain only the log's own reference can keep it
    // alive.
    ASSERT_NE(log->getExersises(), nullptr);
    log->setExersises(nullptr);
    EXPECT_EQ(log->getExersises(), nullptr);
}

} // namespace
