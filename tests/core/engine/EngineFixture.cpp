/*
 * Sets up and takes down the surroundings of an engine test: database files in a temporary folder,
 * a registry that stands in for the host and records its calls, and a simulated clock. SetUp fills
 * the files and installs the registry before it asks for the DAO. A test then plans a day,
 * initializes and starts the workout, and lets time pass by frames, which run the director's loop;
 * results are read from the recorded calls and from rows in the log file. The host answers read
 * the fix and the accuracy at call time, so a test can change them midway.
 */
#include "EngineFixture.h"

#include "EngineTeardown.h"
#include "WorkoutTestBed.h"

#include "data/SoundTypes.h"
#include "engine/QEngine.h"
#include "events/NotificationNames.h"
#include "host/Bridge.h"
#include "host/RegistryObject.h"
#include "host/exports/Callbacks.h"
#include "stage/AutoreleasePool.h"
#include "stage/Director.h"
#include "stage/NotificationCenter.h"
#include "stage/SimulationClock.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace enginetest {

void EngineFixture::SetUp()
{
    m_dir = testsupport::makeTempFolder("velora-engine");
    ASSERT_FALSE(m_dir.empty());
    testsupport::createSchemaDatabases(m_dir);
    std::ostringstream sounds;
    sounds << "INSERT INTO sounds(action_id, sound_id) VALUES (0, " << SoundIdBase << ")";
    for (int kind : {1, 2, 3, 4, 10, 11, 12, 13})
        sounds << ", (" << kind << ", " << SoundIdBase + kind << ")";
    sounds << ";";
    testsupport::execSql(m_dir / "qtraining.sqlite", sounds.str());

    stage::SimulationClock::shared().reset(1700000000.0);
    stage::Director::sharedDirector()->reset();

    m_registry = host::Registry::create();
    m_registry->setRecording(true);
    host::setBackend(m_registry);
    testsupport::addWorkoutHost(*m_registry, m_dir, [this] { return m_accuracy; });
    const char* gps = "com/korvane/utils/GpsUtils";
    m_registry->add(gps, "getLastLocation", "()Landroid/location/Location;", [this](const auto&) {
        if (!m_fix)
            return host::Value();
        stage::RefPtr<host::RegistryObject> location = host::RegistryObject::create();
        location->addValue("getLatitude", "()D", m_fix->latitude);
        location->addValue("getLongitude", "()D", m_fix->longitude);
        location->addValue("getAltitude", "()D", m_fix->altitude);
        // The host gives time in whole milliseconds, the fixture keeps seconds: 1.5 becomes 1500.
        // Rounding keeps a binary fraction from costing a millisecond.
        location->addValue("getTime", "()J", static_cast<int64_t>(std::llround(m_fix->time * 1000)));
        return host::Value(stage::RefPtr<host::HostObject>(location.get()));
    });
    // Only the two latitudes, arguments 0 and 2, count: a move along the longitude alone has
    // length 0.
    m_registry->add(gps, "calculateDistance", "(DDDD)F", [](const std::vector<host::Value>& args) {
        return host::Value(static_cast<float>(std::fabs(args[0].asDouble() - args[2].asDouble()) * 100000.0));
    });

    DAO::resetForTests();
    ASSERT_NE(DAO::sharedObject(), nullptr);
    stage::NotificationCenter::shared().addObserver(testsupport::listenerTag(), START_TRAINING_NOTIFICATION,
                                                    [](stage::Ref*) { QEngine::sharedObject()->beginWorkout(); });
    m_fix.reset();
    m_accuracy.reset();
}

void EngineFixture::TearDown()
{
    // The engine is put to rest while the host and the database files it uses still exist. The
    // folder goes last, and an error in removing it is ignored rather than thrown.
    testsupport::leaveEngineIdle();
    m_registry = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void EngineFixture::makeDay(const std::vector<std::pair<int, int>>& stages)
{
    testsupport::addPlanDay(m_dir, 1, 1, 4, stages);
}

QEngine* EngineFixture::engine() { return QEngine::sharedObject(); }

void EngineFixture::frames(double seconds)
{
    // Time moves in whole frames: 0.1 s is 6 frames, 1.01 s rounds from 60.6 to 61, and less than
    // half a frame is none.
    const int count = static_cast<int>(std::lround(seconds * 60.0));
    auto* director = stage::Director::sharedDirector();
    for (int i = 0; i < count; ++i)
        director->mainLoop(1.0f / 60);
}

void EngineFixture::standStill(double seconds)
{
    auto* director = stage::Director::sharedDirector();
    director->stopAnimation();
    frames(seconds);
    director->startAnimation();
}

void EngineFixture::start()
{
    exports::PlatformUtils::startTraining();
    frames(0.1);
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    ASSERT_EQ(engine()->getWorkoutState(), WorkoutRunning);
}

std::vector<std::pair<std::string, std::string>> EngineFixture::soundCalls() const
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& call : m_registry->callsTo("com/korvane/utils/SoundsAndroid", "playSound"))
        out.emplace_back(call.args[0].asString(), call.args[1].isNull() ? "" : call.args[1].asString());
    return out;
}

std::vector<int> EngineFixture::cueKinds() const
{
    std::vector<int> out;
    // Skips the two-letter language code: en110 gives 110, less the base 10. A beep name does not
    // fit this: beep2 would read as 0 and give -100.
    for (const auto& [name, second] : soundCalls())
        out.push_back(std::atoi(name.c_str() + 2) - SoundIdBase);
    return out;
}

int EngineFixture::callCount(const std::string& cls, const std::string& method) const
{
    return testsupport::callCount(*m_registry, cls, method);
}

int EngineFixture::rowCount(const std::string& table) const
{
    return testsupport::rowCount(m_dir / "logdb.sqlite", table);
}

void EngineFixture::deliverFix(double latitude, double longitude)
{
    m_fix = Fix{latitude, longitude, 30.0, stage::SimulationClock::shared().now()};
    exports::GpsUtils::locationChanged();
}

} // namespace enginetest
