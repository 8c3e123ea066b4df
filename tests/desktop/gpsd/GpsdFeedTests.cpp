// What the desktop's location service makes of a gpsd receiver's reports, without
// a daemon: the searching state, fixes out of order, the last known location, and
// each change told once.

#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/GpsdFeed.h"
#include "host/Bridge.h"
#include "host/HostObject.h"
#include "host/Registry.h"
#include "stage/Log.h"

#include <gtest/gtest.h>

namespace {

using desktop::GpsdReport;
using Kind = GpsdReport::Kind;

// All fixes share one longitude, so a test tells them apart by latitude and time. Without a height
// the altitude is 0 and only hasAltitude shows that this does not mean sea level.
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

// A report that carries no position: the fix keeps its defaults and only the kind matters.
GpsdReport said(Kind kind) { return {kind, {}, false, "test"}; }

// The feed is new for each test, so what it has already announced starts over, while the host
// behind gps() is shared and has to be reset on both sides of a test.
class GpsdFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_registry = host::Registry::create();
        gps().reset();
        gps().registerIn(*m_registry);
        host::setBackend(m_registry);
        // Never started: the test hands the reports over itself.
        m_feed = std::make_shared<desktop::GpsdFeed>(
            std::make_shared<desktop::GpsdSource>(desktop::GpsdEndpoint{"127.0.0.1", "1"}), nullptr);
        desktop::GpsdFeed::install(m_feed);
    }
    void TearDown() override
    {
        gps().reset();
        host::setBackend(nullptr);
    }
    static desktop::GpsUtilsHost& gps() { return desktop::GpsUtilsHost::shared(); }
    static float accuracy()
    {
        return host::callStatic(desktop::GpsUtilsHost::HostClass, "getLocationAccuracy", "()F").asFloat();
    }

    stage::RefPtr<host::Registry> m_registry;
    std::shared_ptr<desktop::GpsdFeed> m_feed;
};

TEST_F(GpsdFeedTest, SearchingUntilAFixAndAgainWhenTheFixOrTheDaemonIsLost)
{
    // The capture has to be in place before the first report, as the counts at the end cover the
    // whole sequence.
    stage::Log::Capture log;
    EXPECT_FLOAT_EQ(accuracy(), -1.0f) << "no fix yet";
    m_feed->receive(fixAt(100, 53.1, 7.5f));
    EXPECT_FLOAT_EQ(accuracy(), 7.5f);
    m_feed->receive(said(Kind::NoFix));
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    m_feed->receive(said(Kind::NoFix));
    m_feed->receive(fixAt(101, 53.1));
    EXPECT_FALSE(gps().liveSearching());
    // One outage told in three reports: the daemon is lost, then twice cannot be reached. Only the
    // first may be logged, since the others bring no news.
    m_feed->receive(said(Kind::Lost));
    m_feed->receive(said(Kind::Unreachable));
    m_feed->receive(said(Kind::Unreachable));
    EXPECT_FLOAT_EQ(accuracy(), -1.0f);
    // The connection alone gives no position; the accuracy returns with the fix that follows.
    m_feed->receive(said(Kind::Connected));
    m_feed->receive(fixAt(140, 53.2));
    EXPECT_FLOAT_EQ(accuracy(), 4.0f);

    // Each change is said once, however often the receiver repeats it.
    auto count = [&](const char* fragment) {
        // Counts the lines that contain the text, each once, by adding the result of the
        // comparison as 0 or 1.
        int n = 0;
        for (const auto& line : log.lines())
            n += line.find(fragment) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("lost its fix"), 1);
    EXPECT_EQ(count("went away"), 1);
    EXPECT_EQ(count("cannot be reached"), 0) << "already said as gone";
    EXPECT_EQ(count("is back"), 1);
}

TEST_F(GpsdFeedTest, AFixOlderThanTheLastIsDroppedAndOnlyDeliveredFixesCount)
{
    // Before delivery a fix is the last known location, not a point.
    m_feed->receive(fixAt(100, 53.0));
    EXPECT_TRUE(gps().delivered().empty());
    ASSERT_TRUE(gps().lastFix());
    gps().startDelivery();
    // The last fix is now at 101, so 99 and 98 are both older and dropped, and 102 is accepted.
    // That leaves two fixes delivered, 53.1 and 53.2, and two counted as stale. The fix at 100
    // came before delivery and is in neither count.
    m_feed->receive(fixAt(101, 53.1));
    m_feed->receive(fixAt(99, 52.0)); // from before the last one
    m_feed->receive(fixAt(98, 52.1));
    m_feed->receive(fixAt(102, 53.2));
    ASSERT_EQ(gps().delivered().size(), 2u);
    EXPECT_DOUBLE_EQ(gps().delivered()[0].latitude, 53.1);
    EXPECT_DOUBLE_EQ(gps().delivered()[1].latitude, 53.2);
    EXPECT_EQ(gps().staleFixesDropped(), 2u);
    gps().stopDelivery();
    m_feed->receive(fixAt(103, 53.3));
    EXPECT_EQ(gps().delivered().size(), 2u) << "no delivery after stop";
    // Stopping ends delivery, not listening: the fix at 103 still becomes the last known location.
    EXPECT_DOUBLE_EQ(gps().lastFix()->latitude, 53.3);
}

TEST_F(GpsdFeedTest, TheLocationSaysWhetherItHasAHeight)
{
    // The same place is reported twice, first without a height and then with one, so the answer
    // has to follow the report's flag. A missing height still reads as 0 from getAltitude, which
    // is why hasAltitude has to be asked.
    m_feed->receive(fixAt(100, 53.0, 4.0f, false));
    stage::RefPtr<host::HostObject> location
        = host::callStatic(desktop::GpsUtilsHost::HostClass, "getLastLocation", "()Landroid/location/Location;")
              .asObject();
    ASSERT_TRUE(location);
    EXPECT_FALSE(host::callMethod(location.get(), "hasAltitude", "()Z").asBool(true));
    EXPECT_DOUBLE_EQ(host::callMethod(location.get(), "getAltitude", "()D").asDouble(), 0.0);
    // Report times are in seconds and the location answers in milliseconds, so 100 becomes 100000.
    EXPECT_EQ(host::callMethod(location.get(), "getTime", "()J").asLong(), 100000);
    m_feed->receive(fixAt(101, 53.0, 4.0f, true));
    location = host::callStatic(desktop::GpsUtilsHost::HostClass, "getLastLocation", "()Landroid/location/Location;")
                   .asObject();
    EXPECT_TRUE(host::callMethod(location.get(), "hasAltitude", "()Z").asBool());
}

} // namespace
