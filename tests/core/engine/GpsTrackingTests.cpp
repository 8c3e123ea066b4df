// GPS points, distances and pace during a workout, and the QGPS host facade.

#include "EngineFixture.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "engine/FixCheck.h"
#include "engine/QEngine.h"
#include "engine/QGPS.h"
#include "host/Bridge.h"
#include "host/exports/Callbacks.h"
#include "stage/Log.h"
#include "stage/Director.h"
#include "stage/SimulationClock.h"
#include "stage/View.h"

#include <climits>
#include <cmath>

using namespace enginetest;

namespace {

class GpsTracking : public EngineFixture {
protected:
    // Looks the log up afresh at each call, because going back a stage drops stage logs with their
    // points. The stage must already have a log.
    stage::Array<QGPSLog>* points(size_t stage) const
    {
        return QEngine::sharedObject()->getTrainingLog()->getExersises()->at(stage)->getGpsData();
    }
    QTrainingExerciseLog* stageLog(size_t i) const
    {
        return QEngine::sharedObject()->getTrainingLog()->getExersises()->at(i);
    }
    // A fix that arrives through the host callback and the 0.05 s notification,
    // after the previous one by as long as the fastest runner needs for the way.
    void arrive(double latitude)
    {
        // The wait grows with the step: 52.0 to 52.001 is 100 m, so 100 / MaxRunnerSpeed seconds
        // pass first. Without it the engine would refuse the fix as out of a runner's reach. The
        // first arrival has nothing to be measured from and does not wait.
        if (m_lastArrival)
            frames(std::fabs(latitude - *m_lastArrival) * 100000 / FixCheck::MaxRunnerSpeed);
        m_lastArrival = latitude;
        deliverFix(latitude, 13.0);
        frames(0.1);
    }
    // Empty until the first arrival. A test that hands over its first fix by setFix has to set
    // this itself, or the next arrive would not wait.
    std::optional<double> m_lastArrival;
};

} // namespace

TEST_F(GpsTracking, TheFirstFixAfterAStartWithoutOneStartsANewSegment)
{
    makeDay({{4, 60}, {2, 60}});
    engine()->initializeWorkout(1);
    EXPECT_EQ(callCount("com/korvane/utils/GpsUtils", "startRecievingLocationEvents"), 1);
    EXPECT_TRUE(engine()->getTrackingGPS());
    start();
    // The host had no fix to give at the start, so the engine is left waiting for the head of a
    // segment; the fix that comes gets distance 0.
    EXPECT_TRUE(engine()->getRestartingLocation());
    EXPECT_EQ(points(0)->count(), 0u);
    arrive(52.0);
    arrive(52.001); // 100 m
    arrive(52.0025); // 150 m
    ASSERT_EQ(points(0)->count(), 3u);
    EXPECT_DOUBLE_EQ(points(0)->at(0)->getDistanceFromPrevious(), 0);
    EXPECT_NEAR(points(0)->at(1)->getDistanceFromPrevious(), 100, 0.01);
    EXPECT_NEAR(engine()->getTotalDistance(), 250, 0.02);
    // Whole metres, truncated.
    EXPECT_EQ(stageLog(0)->getDistance(), static_cast<int>(engine()->getTotalDistance()));
}

TEST_F(GpsTracking, AFixAtTheStartIsTheFirstPointAndDistancesRunOnFromIt)
{
    makeDay({{4, 60}});
    engine()->initializeWorkout(1);
    setFix(Fix{52.0, 13.0, 30, stage::SimulationClock::shared().now()});
    m_lastArrival = 52.0;
    start();
    ASSERT_EQ(points(0)->count(), 1u);
    EXPECT_FALSE(engine()->getRestartingLocation());
    EXPECT_DOUBLE_EQ(points(0)->at(0)->getDistanceFromPrevious(), 0);
    EXPECT_DOUBLE_EQ(points(0)->at(0)->getLatitude(), 52.0);
    arrive(52.002);
    EXPECT_NEAR(points(0)->at(1)->getDistanceFromPrevious(), 200, 0.01);
}

TEST_F(GpsTracking, AStageWithoutPointsMeasuresFromTheNearestEarlierStageWithPoints)
{
    makeDay({{4, 10}, {2, 10}, {4, 100}});
    engine()->initializeWorkout(1);
    start();
    arrive(52.0);
    arrive(52.001);
    frames(21); // stage 1 passes without a fix
    ASSERT_EQ(engine()->getcurrentExercise(), 2);
    EXPECT_EQ(points(1)->count(), 0u);
    arrive(52.004);
    ASSERT_EQ(points(2)->count(), 1u);
    // From 52.001 in stage 0 to 52.004: the way covered during stage 1 is booked on stage 2, and
    // stage 1 itself stays at 0. The total is 100 + 300.
    EXPECT_NEAR(points(2)->at(0)->getDistanceFromPrevious(), 300, 0.01);
    EXPECT_EQ(stageLog(1)->getDistance(), 0);
    EXPECT_NEAR(engine()->getTotalDistance(), 400, 0.02);
}

TEST_F(GpsTracking, GoingBackAStageStartsANewSegment)
{
    makeDay({{4, 100}, {2, 100}, {4, 100}});
    engine()->initializeWorkout(1);
    start();
    arrive(52.0);
    engine()->toNextExrcise();
    engine()->toNextExrcise();
    arrive(52.001);
    // Back from stage 2: the logs of stages 1 and 2 go with their points.
    engine()->toPreviousExrcise();
    EXPECT_EQ(points(0)->count(), 1u);
    EXPECT_EQ(points(1)->count(), 0u);
    // Stage 0's point at 52.0 is the nearest earlier one and would give 300 m, but going back has
    // cut the track.
    arrive(52.003);
    ASSERT_EQ(points(1)->count(), 1u);
    // Not measured from stage 0's point: a new segment.
    EXPECT_DOUBLE_EQ(points(1)->at(0)->getDistanceFromPrevious(), 0);
    arrive(52.004);
    EXPECT_NEAR(points(1)->at(1)->getDistanceFromPrevious(), 100, 0.01);
}

TEST_F(GpsTracking, PaceIsThatOfTheCurrentStage)
{
    makeDay({{4, 600}});
    engine()->initializeWorkout(1);
    start();
    arrive(52.0);
    // Steps frame by frame to the first moment the stage reads 300 s. The half second after it
    // puts the fix in the middle of that second, so the 0.1 s of delivery does not turn it to 301.
    while (engine()->getCurrentExerciseDuration() < 300)
        frames(1.0 / 60);
    frames(0.5);
    // Calls deliverFix itself, since the wait inside arrive would move the clock on. 500 m in 300
    // s is 5 minutes for half a kilometre, a pace of 10 minutes per kilometre.
    deliverFix(52.005, 13.0); // 500 m
    frames(0.1);
    EXPECT_NEAR(engine()->getCurrentPace(), 10.0, 1e-3);
}

TEST_F(GpsTracking, PausedFixesAreNotRecordedAndResumingRestartsFromTheHostsFix)
{
    makeDay({{4, 600}});
    engine()->initializeWorkout(1);
    start();
    arrive(52.0);
    engine()->pauseWorkout();
    // The paused fix is not a point, but the host keeps it as its last one, so it is what the
    // resume finds.
    arrive(52.01);
    EXPECT_EQ(points(0)->count(), 1u);
    engine()->resumeWorkout();
    // The host's fix at the resume is appended with distance 0, so the way covered
    // while paused does not count.
    ASSERT_EQ(points(0)->count(), 2u);
    EXPECT_DOUBLE_EQ(points(0)->at(1)->getDistanceFromPrevious(), 0);
    // 52.01 to 52.011 is 100 m. Had the pause counted, the total would be 1100.
    arrive(52.011);
    EXPECT_NEAR(engine()->getTotalDistance(), 100, 0.01);
}

TEST_F(GpsTracking, InTheBackgroundAFixReachesTheEngineAtOnce)
{
    makeDay({{4, 600}});
    engine()->initializeWorkout(1);
    start();
    engine()->applicationDidEnterBackground();
    auto capture = stage::Log::capture();
    // No frames run after this, so the point can only have come from the call itself, not from a
    // delayed notification.
    deliverFix(52.0, 13.0);
    EXPECT_EQ(points(0)->count(), 1u);
    EXPECT_TRUE(capture->contains("background mode"));
}

// Fixes a receiver can report but nobody can run: none of them adds distance.
TEST_F(GpsTracking, FixesWithoutARealTimeOrPositionOrBeyondARunnersReachAreRefused)
{
    struct Case {
        const char* what;
        Fix fix; // time relative to now
    };
    const double nan = std::nan("");
    // The first three are unreadable. The last three are valid numbers and are refused by the
    // distance from the last kept point against the time since then, the position 0, 0 among them.
    const std::vector<Case> cases = {
        {"latitude not a number", {nan, 13.0, 30, 1}},
        {"longitude infinite", {52.0001, INFINITY, 30, 1}},
        {"latitude past the pole", {91, 13.0, 30, 1}},
        {"latitude 0, longitude 0 in the middle of a track", {0, 0, 30, 1}},
        {"a kilometre in a second", {52.01, 13.0, 30, 1}},
        {"a step back in time far away", {52.001, 13.0, 30, -100}},
    };
    makeDay({{4, 3600}});
    engine()->initializeWorkout(1);
    start();
    double latitude = 52.0;
    arrive(latitude);
    auto capture = stage::Log::capture();
    for (const auto& c : cases) {
        const size_t kept = points(0)->count();
        const double distance = engine()->getTotalDistance();
        frames(1);
        Fix fix = c.fix;
        fix.time += stage::SimulationClock::shared().now();
        // Goes past arrive, so m_lastArrival stays at the last honest fix, from which the next
        // wait is worked out.
        setFix(fix);
        exports::GpsUtils::locationChanged();
        frames(0.1);
        EXPECT_EQ(points(0)->count(), kept) << c.what;
        EXPECT_DOUBLE_EQ(engine()->getTotalDistance(), distance) << c.what;
        // The next honest fix is measured from the last one kept.
        latitude += 0.0001;
        arrive(latitude);
        EXPECT_NEAR(engine()->getTotalDistance(), distance + 10, 1e-6) << c.what;
    }
    // Unreadable fixes are named once a workout, each run of far ones once.
    auto count = [&](const char* text) {
        int n = 0;
        for (const auto& line : capture->lines())
            n += line.find(text) != std::string::npos;
        return n;
    };
    // Three cases are unreadable yet make one line. The far ones make three, because the honest
    // fix after each ends its run.
    EXPECT_EQ(count("without a real time or position"), 1);
    EXPECT_EQ(count("from the one before"), 3);
}

TEST_F(GpsTracking, AFixIsReadableOnlyWithANumberForItsTimeAndPlace)
{
    const double nan = std::nan("");
    struct Case {
        double latitude, longitude, time;
        bool readable;
    };
    // The bounds themselves are readable, -90 and 180, and so is time 0; half a degree past -180
    // is not.
    for (const Case& c : std::vector<Case>{{52, 13, 1e9, true},
                                           {-90, 180, 0, true},
                                           {52, 13, nan, false},
                                           {52, 13, INFINITY, false},
                                           {nan, 13, 1e9, false},
                                           {52, -180.5, 1e9, false}}) {
        QGPSLog* fix = QGPSLog::create();
        fix->setLatitude(c.latitude);
        fix->setLongitude(c.longitude);
        fix->setTimeStamp(c.time);
        EXPECT_EQ(FixCheck::isReadable(fix), c.readable) << c.latitude << " " << c.longitude << " " << c.time;
    }
    EXPECT_FALSE(FixCheck::isReadable(nullptr));
    // The reach is MaxRunnerSpeed times the seconds plus NoiseMetres, the limit included: with no
    // time passed the noise alone is allowed, and one metre over the limit is refused. Values that
    // are not numbers, and negative distances, are refused too.
    EXPECT_TRUE(FixCheck::isReachable(FixCheck::NoiseMetres, 0));
    EXPECT_TRUE(FixCheck::isReachable(FixCheck::MaxRunnerSpeed * 10 + FixCheck::NoiseMetres, 10));
    EXPECT_FALSE(FixCheck::isReachable(FixCheck::MaxRunnerSpeed * 10 + FixCheck::NoiseMetres + 1, 10));
    EXPECT_FALSE(FixCheck::isReachable(nan, 10));
    EXPECT_FALSE(FixCheck::isReachable(-1, 10));
    EXPECT_FALSE(FixCheck::isReachable(1, nan));
}

TEST_F(GpsTracking, AFarFixThatStaysStartsANewSegmentAfterAFewRefusals)
{
    makeDay({{4, 600}});
    engine()->initializeWorkout(1);
    start();
    arrive(52.0);
    arrive(52.0001);
    // Carried 5 km away in a few seconds, and staying there.
    for (int i = 0; i < FixCheck::RefusalsBeforeNewSegment; ++i) {
        frames(1);
        // Each of these fixes lies 1 m from the one before, so they agree with each other though
        // not with the track. The last of the loop is the one kept, which makes three points.
        deliverFix(52.05 + i * 0.00001, 13.0);
        frames(0.1);
    }
    ASSERT_EQ(points(0)->count(), 3u);
    EXPECT_DOUBLE_EQ(points(0)->at(2)->getDistanceFromPrevious(), 0);
    EXPECT_NEAR(engine()->getTotalDistance(), 10, 1e-6);
    frames(1);
    // Measured from the point just kept, which is 52.05 plus 0.00001 for each round of the loop
    // after the first. The expected 1 m ties this literal to RefusalsBeforeNewSegment; a change of
    // one needs the other.
    deliverFix(52.05005, 13.0);
    frames(0.1);
    EXPECT_NEAR(engine()->getTotalDistance(), 10 + 1, 1e-6);
}

// The stored distance is whole metres in an int: it stops at the bound, never wraps.
TEST_F(GpsTracking, AStoredDistanceBeyondTheIntRangeIsNeverNegative)
{
    makeDay({{4, 5}});
    engine()->initializeWorkout(1);
    start();
    arrive(52.0);
    QGPSLog* far = QGPSLog::create();
    far->setLatitude(52.0);
    far->setLongitude(13.0);
    far->setTimeStamp(stage::SimulationClock::shared().now());
    // 3e9 m is above INT_MAX, 2147483647. The point is added to the stage's array directly, so no
    // check of its reach stands in the way.
    far->setDistanceFromPrevious(3e9);
    points(0)->add(far);
    frames(6);
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutFinished);
    EXPECT_EQ(engine()->getTrainingLog()->getDistance(), INT_MAX);
    EXPECT_EQ(rowCount("traininglog"), 1);
}

TEST_F(GpsTracking, IndoorWorkoutsDoNotAskForLocations)
{
    makeDay({{4, 60}});
    // Must come before initializeWorkout, which is where the engine decides on tracking and here
    // tells the host to stop instead of start.
    dao()->setOutdoor(false);
    engine()->initializeWorkout(1);
    EXPECT_FALSE(engine()->getTrackingGPS());
    EXPECT_EQ(callCount("com/korvane/utils/GpsUtils", "startRecievingLocationEvents"), 0);
    EXPECT_EQ(callCount("com/korvane/utils/GpsUtils", "stopRecievingLocationEvents"), 1);
}

TEST_F(GpsTracking, AccuracyClasses)
{
    struct Case {
        std::optional<float> radius;
        LocationAccuracyTypes expected;
    };
    // Below 12 is excellent, 12 up to but not including 100 good, from 100 on low, and the
    // negative radius gives none.
    for (Case c :
         {Case{11.9f, LocationAccuracyExcellent}, Case{12.0f, LocationAccuracyGood}, Case{99.9f, LocationAccuracyGood},
          Case{100.0f, LocationAccuracyLow}, Case{-1.0f, LocationAccuracyNone}}) {
        setAccuracy(c.radius);
        EXPECT_EQ(QGPS::getCurrentLocationAccuracy(), c.expected) << *c.radius;
    }
    m_registry->remove("com/korvane/utils/GpsUtils", "getLocationAccuracy", "()F");
    EXPECT_EQ(QGPS::getCurrentLocationAccuracy(), LocationAccuracyNone);
}

TEST_F(GpsTracking, WithoutAHostTheFacadeAnswersItsDefaults)
{
    host::setBackend(nullptr);
    EXPECT_TRUE(QGPS::isGPSAvailable());
    EXPECT_EQ(QGPS::getLastLocation(), nullptr);
    EXPECT_EQ(QGPS::getCurrentLocationAccuracy(), LocationAccuracyNone);
    // The registry goes back in so that TearDown has a host again.
    host::setBackend(m_registry);
}

TEST_F(GpsTracking, AMapOfOnePointClearsTheHostsPointsAndStillLoads)
{
    m_registry->addValue("com/korvane/utils/GPSLog", "removePointsArray", "()V", host::Value());
    m_registry->addValue("com/korvane/utils/GPSLog", "addNewPointToArray", "(DDDI)V", host::Value());
    m_registry->addValue("com/korvane/utils/GpsUtils", "loadMap", "(DDDDIIIZ)V", host::Value());
    auto* one = stage::Array<QGPSLog>::create();
    one->add(QGPSLog::create());
    // One point is not handed over, yet the host's old ones are cleared and the map is loaded.
    // With two points, both are passed.
    QGPS::loadIphoneMap(one, stage::Rect(0, 68, 480, 273), false);
    EXPECT_EQ(callCount("com/korvane/utils/GPSLog", "removePointsArray"), 1);
    EXPECT_EQ(callCount("com/korvane/utils/GPSLog", "addNewPointToArray"), 0);
    EXPECT_EQ(callCount("com/korvane/utils/GpsUtils", "loadMap"), 1);

    one->add(QGPSLog::create());
    QGPS::loadIphoneMap(one, stage::Rect(0, 68, 480, 273), true);
    EXPECT_EQ(callCount("com/korvane/utils/GPSLog", "addNewPointToArray"), 2);
}

TEST_F(GpsTracking, TheMapIsPlacedInDevicePixelsWithTheLineSizeOfTheScreenClass)
{
    m_registry->addValue("com/korvane/utils/GPSLog", "removePointsArray", "()V", host::Value());
    m_registry->addValue("com/korvane/utils/GpsUtils", "loadMap", "(DDDDIIIZ)V", host::Value());
    struct Case {
        float frameWidth, frameHeight, designWidth, designHeight;
        stage::Rect rect;
        bool fromShare;
        // Distances from the four frame edges in pixels. For the 720 x 1280 rows, top is 100 * 1.5
        // + 68.5 = 218.5, bottom 1280 - 68.5 - 400 * 1.5 = 611.5, left 10 * 1.5 and right 720 -
        // 470 * 1.5, both 15.
        double top, bottom, left, right;
        // Width and height stay in design units, cut to whole numbers: 273.6 becomes 273 while
        // bottom keeps the fraction, 458.4. The size is 10, 20 or 40 by screen class, and 20 for
        // the share map in both rows that ask for it.
        int width, height, size;
    };
    // 720 x 1280 shows 480 x 762 at 1.5 with 68.5 px bands above and below.
    const std::vector<Case> cases = {
        {320, 480, 320, 480, stage::Rect(0, 40, 320, 180), false, 40, 260, 0, 0, 320, 180, 10},
        {480, 800, 480, 800, stage::Rect(0, 68, 480, 273.6f), false, 68, 458.4, 0, 0, 480, 273, 20},
        {480, 800, 480, 800, stage::Rect(0, 68, 480, 273), true, 68, 459, 0, 0, 480, 273, 20},
        {720, 1280, 480, 762, stage::Rect(10, 100, 460, 300), false, 218.5, 611.5, 15, 15, 460, 300, 40},
        {720, 1280, 480, 762, stage::Rect(10, 100, 460, 300), true, 218.5, 611.5, 15, 15, 460, 300, 20},
    };
    for (const Case& c : cases) {
        stage::RefPtr<stage::View> view = stage::View::create();
        view->setFrameSize(c.frameWidth, c.frameHeight);
        view->setDesignResolutionSize(c.designWidth, c.designHeight, stage::ResolutionPolicy::ShowAll);
        stage::Director::sharedDirector()->setOpenGLView(view);
        QGPS::loadIphoneMap(nullptr, c.rect, c.fromShare);
        auto calls = m_registry->callsTo("com/korvane/utils/GpsUtils", "loadMap");
        ASSERT_FALSE(calls.empty());
        // The registry keeps the calls of earlier rows, so this row's is the last one.
        const auto& args = calls.back().args;
        ASSERT_EQ(args.size(), 8u);
        std::string where = std::to_string(static_cast<int>(c.frameWidth)) + (c.fromShare ? " share" : " results");
        EXPECT_NEAR(args[0].asDouble(), c.top, 1e-3) << where;
        EXPECT_NEAR(args[1].asDouble(), c.bottom, 1e-3) << where;
        EXPECT_NEAR(args[2].asDouble(), c.left, 1e-3) << where;
        EXPECT_NEAR(args[3].asDouble(), c.right, 1e-3) << where;
        EXPECT_EQ(args[4].asInt(), c.width) << where;
        EXPECT_EQ(args[5].asInt(), c.height) << where;
        EXPECT_EQ(args[6].asInt(), c.size) << where;
        EXPECT_EQ(args[7].asBool(), c.fromShare) << where;
    }
    stage::Director::sharedDirector()->setOpenGLView(nullptr);
}
