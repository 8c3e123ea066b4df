// What the desktop's location service makes of a live receiver's reports, without
// a daemon: the searching state, fixes out of order, the last known location.

#include "desktop/host/GpsUtilsHost.h"
#include "host/Bridge.h"
#include "host/HostObject.h"
#include "host/Registry.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

namespace {

using desktop::GpsdReport;
using Kind = GpsdReport::Kind;

// Longitude is the same in each fix, so the tests tell fixes apart by time and latitude. Time is
// in seconds; without a height the altitude is 0 and only hasAltitude tells that from sea level.
GpsdReport fixAt(double time, double latitude, float accuracy = 4.0f, bool hasAltitude = true)
{
    GpsdReport report;
    report.kind = Kind::Fix;
    report.fix.latitude = latitude;
    report.fix.longitude = 8.85;
    report.fix.altitude = hasAltitude ? 12.0 : 0.0;
    report.fix.time = time;
    report.fix.accuracy = accuracy;
    report.hasAltitude = hasAltitude;
    return report;
}

// A report of state alone: the fix stays at its defaults and only the kind matters to the tests.
GpsdReport said(Kind kind) { return {kind, {}, false, "test"}; }

class LiveSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_registry = host::Registry::create();
        // gps() is one object for the whole process, so fixes, delivery state and counters of an
        // earlier test are cleared before it is registered with the new registry.
        gps().reset();
        gps().registerIn(*m_registry);
        host::setBackend(m_registry);
        // Never started: the test hands the reports over itself.
        gps().setLiveSource(std::make_shared<desktop::GpsdSource>(desktop::GpsdEndpoint{"127.0.0.1", "1"}));
    }
    void TearDown() override
    {
        gps().reset();
        host::setBackend(nullptr);
    }
    static desktop::GpsUtilsHost& gps() { return desktop::GpsUtilsHost::shared(); }
    static float accuracy()
    {
        // Asks by class, method name and signature through the host backend, so the registration
        // is tested along with the value. -1 stands for no current fix.
        return host::callStatic(desktop::GpsUtilsHost::HostClass, "getLocationAccuracy", "()F").asFloat();
    }

    stage::RefPtr<host::Registry> m_registry;
};

TEST_F(LiveSource, SearchingUntilAFixAndAgainWhenTheFixOrTheDaemonIsLost)
{
    stage::Log::Capture log;
    EXPECT_FLOAT_EQ(accuracy(), -1.0f) << "no fix yet";
    gps().receiveLive(fixAt(100, 53.1, 7.5f));
    EXPECT_FLOAT_EQ(accuracy(), 7.5f);
    gps().receiveLive(said(Kind::NoFix));
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    // Repeats the state to check that it is logged once; the count of "lost its fix" below must
    // stay at 1.
    gps().receiveLive(said(Kind::NoFix));
    gps().receiveLive(fixAt(101, 53.1));
    EXPECT_FALSE(gps().liveSearching());
    gps().receiveLive(said(Kind::Lost));
    // After Lost the source is already reported as gone, so neither Unreachable may add a message
    // of its own.
    gps().receiveLive(said(Kind::Unreachable));
    gps().receiveLive(said(Kind::Unreachable));
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    gps().receiveLive(said(Kind::Connected));
    gps().receiveLive(fixAt(140, 53.2));
    EXPECT_FLOAT_EQ(accuracy(), 4.0f);

    // Each change is said once, however often the receiver repeats it.
    auto count = [&](const char* fragment) {
        int n = 0;
        // The comparison adds 1 for each line that holds the fragment, however often it occurs
        // within the line.
        for (const auto& line : log.lines())
            n += line.find(fragment) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("lost its fix"), 1);
    EXPECT_EQ(count("went away"), 1);
    EXPECT_EQ(count("cannot be reached"), 0) << "already said as gone";
    EXPECT_EQ(count("is back"), 1);
}

TEST_F(LiveSource, AFixNoNewerThanTheLastIsDroppedAndOnlyDeliveredFixesCount)
{
    // Before delivery a fix is the last known location, not a point.
    gps().receiveLive(fixAt(100, 53.0));
    EXPECT_TRUE(gps().delivered().empty());
    ASSERT_TRUE(gps().lastFix());
    gps().startDelivery();
    gps().receiveLive(fixAt(101, 53.1));
    // The last time is 101, so a second 101 and the 99 after it are dropped, while 102 passes.
    // That leaves two delivered, 53.1 and 53.2, and two counted as stale.
    gps().receiveLive(fixAt(101, 53.9)); // a repeat of the same second
    gps().receiveLive(fixAt(99, 52.0));  // from before the last one
    gps().receiveLive(fixAt(102, 53.2));
    ASSERT_EQ(gps().delivered().size(), 2u);
    EXPECT_DOUBLE_EQ(gps().delivered()[0].latitude, 53.1);
    EXPECT_DOUBLE_EQ(gps().delivered()[1].latitude, 53.2);
    EXPECT_EQ(gps().staleFixesDropped(), 2u);
    gps().stopDelivery();
    // Stopping delivery ends the list of points only; the last known location still moves on to
    // 53.3.
    gps().receiveLive(fixAt(103, 53.3));
    EXPECT_EQ(gps().delivered().size(), 2u) << "no delivery after stop";
    EXPECT_DOUBLE_EQ(gps().lastFix()->latitude, 53.3);
}

TEST_F(LiveSource, TheLocationSaysWhetherItHasAHeight)
{
    gps().receiveLive(fixAt(100, 53.0, 4.0f, false));
    stage::RefPtr<host::HostObject> location =
        host::callStatic(desktop::GpsUtilsHost::HostClass, "getLastLocation", "()Landroid/location/Location;").asObject();
    ASSERT_TRUE(location);
    EXPECT_FALSE(host::callMethod(location.get(), "hasAltitude", "()Z").asBool(true));
    EXPECT_DOUBLE_EQ(host::callMethod(location.get(), "getAltitude", "()D").asDouble(), 0.0);
    // The location gives its time in milliseconds, so 100 s reads as 100000.
    EXPECT_EQ(host::callMethod(location.get(), "getTime", "()J").asLong(), 100000);
    // The time has to move on to 101: a second fix at 100 would be dropped as stale and the height
    // would never arrive.
    gps().receiveLive(fixAt(101, 53.0, 4.0f, true));
    location = host::callStatic(desktop::GpsUtilsHost::HostClass, "getLastLocation", "()Landroid/location/Location;")
                   .asObject();
    EXPECT_TRUE(host::callMethod(location.get(), "hasAltitude", "()Z").asBool());
}

} // namespace
