// A live position source (the browser's, a receiver's): started and stopped with
// the core's delivery, its fixes delivered in time order, a lost fix reading as
// no accuracy.

#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostTimeline.h"
#include "host/Bridge.h"
#include "host/HostObject.h"
#include "host/Registry.h"
#include "host/exports/Handlers.h"
#include "stage/AutoreleasePool.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using desktop::GpsUtilsHost;
using desktop::GpxFix;

// The tests drive the shared GpsUtilsHost from both ends: call() asks through the host bridge as
// the core does, pushLiveFix() and liveFixLost() speak for the source, and the counters record
// which callbacks ran as a result.
class LiveSource : public ::testing::Test {
protected:
    // The clock, the timeline, the host and the handlers are shared by the whole process, so they
    // are put back to a known state first; a fix or a count left by an earlier test would change
    // the results here.
    void SetUp() override
    {
        stage::SimulationClock::shared().reset(1700000000.0);
        desktop::HostTimeline::shared().clear();
        GpsUtilsHost::shared().reset();
        m_registry = host::Registry::create();
        GpsUtilsHost::shared().registerIn(*m_registry);
        host::setBackend(m_registry);
        exports::resetHandlers();
        exports::handlers().locationChanged = [this] { ++m_announced; };
        // The start and stop callbacks only count, so a test can tell one start from two without a
        // real source behind them.
        GpsUtilsHost::shared().setLiveSource(
            GpsUtilsHost::LiveSource{[this] { ++m_starts; }, [this] { ++m_stops; }, {}});
    }
    void TearDown() override
    {
        // The announcement hook holds a pointer to this fixture, so it has to go while the fixture
        // still exists. The backend is likewise detached before the last reference to the registry
        // is dropped here.
        exports::resetHandlers();
        host::setBackend(nullptr);
        desktop::HostTimeline::shared().clear();
        GpsUtilsHost::shared().reset();
        m_registry = nullptr;
        stage::AutoreleasePool::shared().drain();
    }
    static void call(const char* method) { host::callStatic(GpsUtilsHost::HostClass, method, "()V"); }
    static float accuracy()
    {
        return host::callStatic(GpsUtilsHost::HostClass, "getLocationAccuracy", "()F").asFloat();
    }
    static host::Value last()
    {
        return host::callStatic(GpsUtilsHost::HostClass, "getLastLocation", "()Landroid/location/Location;");
    }
    // Only the time must be given, as it decides whether a fix is accepted. The accuracy of 8 is
    // what the tests expect accuracy() to read once a fix is in.
    static GpxFix fix(double time, double lat = 52.0, double lon = 13.0)
    {
        GpxFix f;
        f.latitude = lat;
        f.longitude = lon;
        f.time = time;
        f.accuracy = 8;
        return f;
    }
    stage::RefPtr<host::Registry> m_registry;
    int m_starts = 0, m_stops = 0, m_announced = 0;
};

} // namespace

// Asking twice to start or to stop reaches the source once. Of the three fixes pushed, only the
// one at 1700000002 falls between start and stop, so there is one announcement.
TEST_F(LiveSource, TheSourceRunsOnlyWhileTheCoreAsksForPositions)
{
    auto& gps = GpsUtilsHost::shared();
    EXPECT_FALSE(gps.pushLiveFix(fix(1700000001)));
    EXPECT_EQ(m_starts, 0);
    call("startRecievingLocationEvents");
    call("startRecievingLocationEvents");
    EXPECT_EQ(m_starts, 1);
    EXPECT_TRUE(gps.pushLiveFix(fix(1700000002)));
    call("stopRecievingLocationEvents");
    call("stopRecievingLocationEvents");
    EXPECT_EQ(m_stops, 1);
    EXPECT_FALSE(gps.pushLiveFix(fix(1700000003)));
    EXPECT_EQ(m_announced, 1);
    // Nothing is replayed on the clock: the park loop stays quiet.
    call("startRecievingLocationEvents");
    // 300 steps of 1/60 s make five simulated seconds, with the timeline pumped after each step so
    // that anything scheduled by the restart would get its turn.
    for (int i = 0; i < 300; ++i) {
        stage::SimulationClock::shared().advance(1.0 / 60);
        desktop::HostTimeline::shared().pump();
    }
    EXPECT_EQ(m_announced, 1);
}

TEST_F(LiveSource, FixesOlderThanTheLastOneAndBadOnesAreDropped)
{
    struct Case {
        const char* what;
        GpxFix fix;
        bool delivered;
    };
    // NaN compares false with everything, so a range check of the form "reject if above 90" would
    // let it through; it needs rows of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows run in order against one host, so each is judged by the last accepted fix. After
    // 1700000011 the fix at 1700000005 is dropped but a second one at 1700000011 is taken: a fix
    // must not be older, though it need not be newer.
    const Case cases[] = {
        {"the first fix", fix(1700000010), true},
        {"a later fix", fix(1700000011, 52.0001), true},
        {"a cached older fix", fix(1700000005, 40.0), false},
        {"the same time again", fix(1700000011, 52.0002), true},
        {"latitude not a number", fix(1700000012, nan), false},
        {"latitude out of range", fix(1700000012, 91.0), false},
        {"longitude out of range", fix(1700000012, 52.0, 181.0), false},
        {"time not a number", fix(nan), false},
    };
    auto& gps = GpsUtilsHost::shared();
    call("startRecievingLocationEvents");
    for (const Case& c : cases)
        EXPECT_EQ(gps.pushLiveFix(c.fix), c.delivered) << c.what;
    // The fourth row is the last one accepted. The refused rows after it must change neither the
    // last fix nor the count, which stays at three.
    ASSERT_TRUE(gps.lastFix());
    EXPECT_DOUBLE_EQ(gps.lastFix()->latitude, 52.0002);
    EXPECT_EQ(m_announced, 3);
}

TEST_F(LiveSource, TheFixReachesTheCoreWithAltitudeSpeedAndItsOwnTime)
{
    auto& gps = GpsUtilsHost::shared();
    call("startRecievingLocationEvents");
    GpxFix f = fix(1700000020.25);
    f.altitude = 34.5;
    f.speed = 3.25f;
    ASSERT_TRUE(gps.pushLiveFix(f));
    host::Value location = last();
    ASSERT_TRUE(location.asObject());
    EXPECT_DOUBLE_EQ(host::callMethod(location.asObject(), "getAltitude", "()D").asDouble(), 34.5);
    // The host answers in whole milliseconds. The quarter second is exact in binary, so
    // 1700000020.25 s must give exactly 1700000020250, with the fraction kept.
    EXPECT_EQ(host::callMethod(location.asObject(), "getTime", "()J").asLong(), 1700000020250);
    EXPECT_FLOAT_EQ(host::callMethod(location.asObject(), "getSpeed", "()F").asFloat(), 3.25f);
    EXPECT_FLOAT_EQ(accuracy(), 8.0f);
}

TEST_F(LiveSource, ALostFixReadsAsNoAccuracyUntilTheNextOne)
{
    auto& gps = GpsUtilsHost::shared();
    call("startRecievingLocationEvents");
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    // A loss before there has been a fix must leave the reading at -1.
    gps.liveFixLost();
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    ASSERT_TRUE(gps.pushLiveFix(fix(1700000030)));
    gps.liveFixLost();
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    // The last place is kept for a resume.
    EXPECT_TRUE(last().asObject());
    // Delivery was never stopped, so the next fix alone brings the accuracy back; no new start is
    // needed.
    ASSERT_TRUE(gps.pushLiveFix(fix(1700000031)));
    EXPECT_FLOAT_EQ(accuracy(), 8.0f);
}

// The core keeps the switch and the accuracy until the host's answers change: each
// change of either is announced.
TEST_F(LiveSource, EveryChangeOfTheSwitchOrTheAccuracyIsAnnounced)
{
    auto& gps = GpsUtilsHost::shared();
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on each other: the loss needs the fix from the step before it, and the
    // switch goes off while fixes are being delivered. The first step counts too, although
    // pushLiveFix() returns false when nothing is being delivered.
    const Step steps[] = {
        {"a fix while not delivering", [&] { gps.pushLiveFix(fix(1700000030)); }},
        {"the fix lost", [&] { gps.liveFixLost(); }},
        {"a fix delivered",
         [&] {
             call("startRecievingLocationEvents");
             gps.pushLiveFix(fix(1700000031));
         }},
        {"the switch off", [&] { gps.setEnabled(false); }},
        {"another source", [&] { gps.setLiveSource(std::nullopt); }},
        {"a reset", [&] { gps.reset(); }},
    };
    for (const Step& step : steps) {
        // Read again before each step, so a change from an earlier step cannot hide a step that
        // announces nothing. Only a difference is required, as one step may make several changes.
        const uint64_t before = host::answersRevision();
        step.act();
        EXPECT_NE(host::answersRevision(), before) << step.what;
    }
}
