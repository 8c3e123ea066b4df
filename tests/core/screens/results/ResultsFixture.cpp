/*
 * Builds the world a results test runs in and drives it by hand. SetUp writes new database files,
 * resets the shared engine objects, installs a recording host and then starts the DAO and the
 * screens on top of them; TearDown takes this apart again. Tests store a workout, open a screen on
 * the returned id, and let time pass through frames() or tap(), which step the Director's main
 * loop. The current scene is held in m_scene, and the call and row counters read the same host and
 * folder that SetUp made.
 */
#include "ResultsFixture.h"

#include "SceneDriver.h"
#include "WorkoutTestBed.h"

#include "app/ScreenClasses.h"
#include "data/DAO.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "desktop/host/GpsUtilsHost.h"
#include "host/Bridge.h"
#include "screens/Screens.h"
#include "screens/history/TrainingLogsController.h"
#include "screens/results/ResultsController.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/SimulationClock.h"
#include "stage/TextureCache.h"

#include <cmath>

namespace resultstest {

void ResultsFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-results");
    ASSERT_FALSE(m_dir.empty());
    testsupport::createSchemaDatabases(m_dir);
    testsupport::addPlanDay(m_dir, 1, 2, 5, {{0, 300}, {4, 600}, {3, 300}});
    // The statement has no WHERE, so it gives every plan day achievement 1; the medal tests rely
    // on the day having one.
    testsupport::execSql(m_dir / "qtraining.sqlite", "UPDATE workingdays SET achieve_id=1;");
    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();
    stage::TextureCache::getInstance()->removeAllTextures();
    desktop::GpsUtilsHost::shared().reset();

    m_registry = testsupport::recordingScreenHost(m_dir, [] { return 5.0f; });
    // Fixed answers, whatever date is passed in: the day reads "14" and the month "Nov".
    m_registry->addValue("com/korvane/utils/DateUtils", "dayOfMonthToString", "(D)Ljava/lang/String;",
                         host::Value(std::string("14")));
    m_registry->addValue("com/korvane/utils/DateUtils", "nameOfMonthToString", "(D)Ljava/lang/String;",
                         host::Value(std::string("Nov")));
    desktop::GpsUtilsHost::shared().registerIn(*m_registry);
    // The DAO is reset once the databases and the host are in place, then requested at once, so a
    // store that does not start ends SetUp here.
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    Screens::registerAll();
    // Built inside an optional so that TearDown can end the scope at a chosen point, while
    // m_navigator itself lives as long as the fixture.
    m_navigatorScope.emplace(m_navigator);
    useFrame(480, 800);
}

void ResultsFixture::TearDown()
{
    // The fixture's own reference goes first; otherwise it would keep the last scene alive through
    // closeScenes. The store and host are closed after the scenes that use them.
    m_scene = nullptr;
    testsupport::closeScenes();
    m_navigatorScope.reset();
    testsupport::closeStoreAndHost(m_dir);
    desktop::GpsUtilsHost::shared().reset();
    m_registry = nullptr;
    m_view = nullptr;
}

void ResultsFixture::useFrame(int width, int height) { m_view = testsupport::useFrame(width, height); }

// The log's totals are summed from its stages: {0, 300, 500} and {4, 600, 1500} give 900 s and
// 2000 m. The id is read from the log after saveTraining has run.
int ResultsFixture::storeWorkout(const std::vector<StageSpec>& stages, double percent, double timeStamp)
{
    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    log->settrainingId(1);
    log->settrainingType(1);
    log->setTimeStamp(timeStamp);
    log->setPercentCompleted(percent);
    log->setSequenceNum(5);
    auto* list = stage::Array<QTrainingExerciseLog>::create();
    int duration = 0, distance = 0;
    // Runs on across stages, so point times rise through the whole workout: stages of two points
    // and one point get timeStamp + 1, + 2 and + 3.
    double t = timeStamp;
    for (const auto& wanted : stages) {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseId(1);
        stage->setExerciseType(static_cast<ExerciseTypes>(wanted.kind));
        stage->setDuration(wanted.seconds);
        stage->setDistance(wanted.metres);
        stage->setRepeats(1);
        auto* points = stage::Array<QGPSLog>::create();
        for (auto [lat, lon] : wanted.points) {
            auto* point = QGPSLog::create();
            point->setLatitude(lat);
            point->setLongitude(lon);
            point->setAltitude(0);
            point->setTimeStamp(t += 1);
            point->setDistanceFromPrevious(0);
            point->setSpeed(0);
            points->add(point);
        }
        stage->setGpsData(points);
        list->add(stage);
        duration += wanted.seconds;
        distance += wanted.metres;
    }
    log->setExersises(list);
    log->setDuration(duration);
    log->setDistance(distance);
    DAO::sharedObject()->saveTraining(log);
    return log->getId();
}

// Returns null if no scene is made, if the scene is empty, or if its first child is another type.
// The pointer does not own the screen, so treat it as stale once another screen is opened.
ResultsController* ResultsFixture::openResults(int logId, bool fromWorkout, std::optional<SaveOutcome> saved)
{
    m_scene = ResultsController::scene(logId, fromWorkout, std::move(saved));
    if (!m_scene)
        return nullptr;
    stage::Director::sharedDirector()->runWithScene(m_scene);
    frames(1.0 / 60);
    return m_scene->getChildrenCount() ? dynamic_cast<ResultsController*>(m_scene->getChildren().front().get())
                                       : nullptr;
}

TrainingLogsController* ResultsFixture::openHistory()
{
    m_scene = TrainingLogsController::scene();
    if (!m_scene)
        return nullptr;
    stage::Director::sharedDirector()->runWithScene(m_scene);
    frames(1.0 / 60);
    return m_scene->getChildrenCount() ? dynamic_cast<TrainingLogsController*>(m_scene->getChildren().front().get())
                                       : nullptr;
}

void ResultsFixture::frames(double seconds)
{
    // Rounds to whole frames and runs at least one: 0.2 s gives 12 frames, and 0.001 s still gives
    // 1.
    const int count = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 0; i < count; ++i)
        stage::Director::sharedDirector()->mainLoop(1.0f / 60);
}

void ResultsFixture::tap(stage::Point at)
{
    // Set on every tap because useFrame may have replaced the view since the last one. The frame
    // run afterwards lets the screen act on the touch before the test looks.
    m_finger.setView(m_view);
    m_finger.tap(at);
    frames(1.0 / 60);
}

int ResultsFixture::callCount(const std::string& cls, const std::string& method) const
{
    return testsupport::callCount(*m_registry, cls, method);
}

int ResultsFixture::rowCount(const std::string& table) const
{
    return testsupport::rowCount(m_dir / "logdb.sqlite", table);
}

} // namespace resultstest
