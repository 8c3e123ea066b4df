/*
 * Builds and takes down the surroundings in which the sharing screens run, and moves time in them
 * by hand. A test begins in a 480x800 frame, may change it with useFrame before it opens a screen,
 * and stores a workout to share. Nothing advances until frames is called: it runs the director and
 * then lets the host's timeline deliver its answers. Taps go in through the current view, and
 * callsOf reads back what reached the host. The director, the store and the texture cache are
 * shared by the whole process, so they are reset or cleared around the tests.
 */
#include "SharingFixture.h"

#include "WorkoutTestBed.h"

#include "app/ScreenClasses.h"
#include "desktop/host/HostTimeline.h"
#include "events/KVNotificationsCenter.h"
#include "desktop/host/SocialServices.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"
#include "host/Bridge.h"
#include "host/exports/Handlers.h"
#include "screens/Screens.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/LanguageType.h"
#include "stage/NotificationCenter.h"
#include "stage/SimulationClock.h"
#include "stage/TextureCache.h"

#include <cmath>

namespace sharetest {

void SharingFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-sharing");
    ASSERT_FALSE(m_dir.empty());
    testsupport::createSchemaDatabases(m_dir);
    // Week 2 and day 3 count from zero, so the screens and the tweet call this Week 3 Day 4.
    testsupport::addPlanDay(m_dir, 2, 3, 5, {{0, 60}, {4, 60}});

    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();
    m_registry = testsupport::recordingScreenHost(m_dir, [] { return std::optional<float>(5.0f); });
    LocalizedText::setLanguage(stage::LanguageType::English);

    // Comes after the databases and the host are in place, so that the store made by the next line
    // starts from this test's folder.
    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    Screens::registerAll();
    useFrame(480, 800);
}

void SharingFixture::TearDown()
{
    // Delayed posts keep themselves until they fire: let the last answers arrive.
    frames(0.2);
    EXPECT_EQ(KVNotificationsCenter::pendingCount(), 0);
    // Scenes are closed before the store and the host, which their screens use.
    testsupport::closeScenes();
    desktop::HostTimeline::shared().clear();
    desktop::SocialServices::shared().reset();
    testsupport::closeStoreAndHost(m_dir);
    m_registry = nullptr;
    m_view = nullptr;
}

void SharingFixture::useFrame(int width, int height)
{
    // The class follows from the width alone. The design size, content scale and search paths all
    // come from it, so they must change together.
    const int screenClass = ScreenClasses::forFrameWidth(static_cast<float>(width));
    m_view = stage::View::create();
    m_view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    const stage::Size design = ScreenClasses::designSize(screenClass);
    m_view->setDesignResolutionSize(design.width, design.height,
                                    ScreenClasses::policy(screenClass, m_view->getFrameSize()));
    auto* director = stage::Director::sharedDirector();
    director->setOpenGLView(m_view);
    director->setContentScaleFactor(ScreenClasses::contentScaleFactor(screenClass, static_cast<float>(width)));
    auto& files = stage::FileUtils::shared();
    files.setResourceRoot(VELORA_BUILD_RESOURCE_ROOT);
    files.setSearchPaths(ScreenClasses::searchPaths(screenClass));
    // Images loaded for the previous screen class must not be reused under the new search paths.
    stage::TextureCache::getInstance()->removeAllTextures();
}

void SharingFixture::frames(double seconds)
{
    // Rounds to whole frames: 0.3 s is 18 and 1.0 / 60 is 1. Even zero seconds runs one frame.
    const int count = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    auto* director = stage::Director::sharedDirector();
    for (int i = 0; i < count; ++i) {
        director->mainLoop(1.0f / 60);
        desktop::HostTimeline::shared().pump();
    }
}

void SharingFixture::tap(stage::Point at)
{
    // Set again for each tap, because useFrame replaces the view.
    m_finger.setView(m_view);
    m_finger.tap(at);
}

int SharingFixture::storeWorkout(int distance, int duration, double stamp,
                                 const std::vector<std::vector<Point>>& stages)
{
    QTrainingLog* log = QTrainingLog::create();
    log->settrainingId(1);
    log->settrainingType(1);
    log->setDistance(distance);
    log->setDuration(duration);
    log->setTimeStamp(stamp);
    log->setPercentCompleted(100);
    auto* list = stage::Array<QTrainingExerciseLog>::create();
    int kind = 0;
    for (const auto& points : stages) {
        QTrainingExerciseLog* stageLog = QTrainingExerciseLog::create();
        // The stage types go round in fives: the sixth stage gets type 0 again.
        stageLog->setExerciseType(static_cast<ExerciseTypes>(kind++ % 5));
        // Whole seconds only: 1805 over two stages gives 902 each. With no stages the loop doesn't
        // run, so nothing is divided by zero.
        stageLog->setDuration(duration / static_cast<int>(stages.size()));
        auto* gps = stage::Array<QGPSLog>::create();
        for (const Point& p : points) {
            QGPSLog* point = QGPSLog::create();
            point->setLatitude(p.lat);
            point->setLongitude(p.lon);
            point->setAltitude(p.alt);
            point->setTimeStamp(p.time);
            gps->add(point);
        }
        stageLog->setGpsData(gps);
        list->add(stageLog);
    }
    log->setExersises(list);
    DAO::sharedObject()->saveTraining(log);
    // The id is read after saving, once the workout has been stored.
    return log->getId();
}

QTrainingLog* SharingFixture::fullLog(int id) { return DAO::sharedObject()->getFullQTrainingLog(id); }

std::vector<host::Registry::Call> SharingFixture::callsOf(const std::string& cls, const std::string& method) const
{
    return m_registry->callsTo(cls, method);
}

} // namespace sharetest
