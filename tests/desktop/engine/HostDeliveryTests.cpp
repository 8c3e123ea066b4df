// The desktop host's location deliveries, countdown, background clock and cue files,
// on the simulation clock.

#include "desktop/host/BuiltInRoute.h"
#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/HostTimeline.h"
#include "desktop/host/PlatformUtilsWorkout.h"
#include "desktop/host/SoundsAndroidCues.h"
#include "host/Bridge.h"
#include "host/HostObject.h"
#include "host/Registry.h"
#include "host/exports/Handlers.h"
#include "stage/AutoreleasePool.h"
#include "stage/SimulationClock.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class HostDelivery : public ::testing::Test {
protected:
    // The clock, timeline and three host objects are shared by the whole process, so each test
    // first returns them to a known state. They are then registered in a new registry, which
    // becomes the backend that callStatic reaches.
    void SetUp() override
    {
        // Tests that compare absolute fix times count from this start value, in seconds.
        stage::SimulationClock::shared().reset(1700000000.0);
        desktop::HostTimeline::shared().clear();
        desktop::GpsUtilsHost::shared().reset();
        desktop::PlatformUtilsWorkout::shared().reset();
        desktop::SoundsAndroidCues::shared().reset();
        m_registry = host::Registry::create();
        desktop::GpsUtilsHost::shared().registerIn(*m_registry);
        desktop::PlatformUtilsWorkout::shared().registerIn(*m_registry);
        desktop::SoundsAndroidCues::shared().registerIn(*m_registry);
        host::setBackend(m_registry);
        exports::resetHandlers();
        // Stands in for the core: on each announced location it asks the host for the last fix
        // through the bridge and notes its time and latitude. The notification itself carries no
        // data.
        exports::handlers().locationChanged = [this] {
            host::Value fix = host::callStatic(desktop::GpsUtilsHost::HostClass, "getLastLocation",
                                               "()Landroid/location/Location;");
            m_fixTimes.push_back(host::callMethod(fix.asObject(), "getTime", "()J").asLong());
            m_fixLatitudes.push_back(host::callMethod(fix.asObject(), "getLatitude", "()D").asDouble());
        };
    }
    void TearDown() override
    {
        // The location handler holds a pointer to this fixture, so it is removed before anything
        // else is taken down.
        exports::resetHandlers();
        // The backend is detached before the fixture gives up its own reference to the registry.
        host::setBackend(nullptr);
        desktop::HostTimeline::shared().clear();
        desktop::GpsUtilsHost::shared().reset();
        m_registry = nullptr;
        // Drained last, after the registry reference is gone, so autoreleased objects do not carry
        // over into the next test.
        stage::AutoreleasePool::shared().drain();
    }
    // Frames of 1/60 s, pumping the host's timers after each.
    void run(double seconds)
    {
        // Adding one half rounds to the nearest frame. Without it, a product just below a whole
        // number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            // The clock moves first and the timers run after it, so a callback sees the time of
            // the frame it fires in.
            stage::SimulationClock::shared().advance(1.0 / 60);
            desktop::HostTimeline::shared().pump();
        }
    }
    stage::RefPtr<host::Registry> m_registry;
    // Milliseconds, as getTime returns them. Entry i belongs with entry i of m_fixLatitudes.
    std::vector<int64_t> m_fixTimes;
    std::vector<double> m_fixLatitudes;
};

// Three fixes at 0, 1.5 and 4 s with distinct latitudes, so both timing and order can be checked.
// The last one alone has an hdop.
std::string track3()
{
    return "<gpx><trk><trkseg>"
           "<trkpt lat=\"10\" lon=\"20\"><time>2020-01-01T00:00:00Z</time></trkpt>"
           "<trkpt lat=\"10.001\" lon=\"20\"><time>2020-01-01T00:00:01.5Z</time></trkpt>"
           "<trkpt lat=\"10.002\" lon=\"20\"><hdop>30</hdop><time>2020-01-01T00:00:04Z</time></trkpt>"
           "</trkseg></trk></gpx>";
}

} // namespace

TEST_F(HostDelivery, AGpxFileIsReplayedFromTheStartOfDelivery)
{
    std::string error;
    auto& gps = desktop::GpsUtilsHost::shared();
    gps.setTrack(desktop::GpxTrack::parse(track3(), error));
    // Before any fix the accuracy reads -1.
    EXPECT_FLOAT_EQ(host::callStatic(gps.HostClass, "getLocationAccuracy", "()F").asFloat(), -1.0f);
    // These two seconds pass before delivery starts, so a replay timed from setTrack would show up
    // as early or shifted fixes.
    run(2.0);
    EXPECT_TRUE(m_fixTimes.empty()); // nothing before delivery starts
    host::callStatic(gps.HostClass, "startRecievingLocationEvents", "()V");
    run(0.1);
    ASSERT_EQ(m_fixTimes.size(), 1u);
    // Delivery has now run for 1.6 s, past the fix at 1.5 s and short of the one at 4 s.
    run(1.5);
    ASSERT_EQ(m_fixTimes.size(), 2u);
    run(3.0);
    ASSERT_EQ(m_fixTimes.size(), 3u);
    // The clock began at 1700000000 s and two seconds had passed: 1700000002 s in milliseconds.
    // The file's own 2020 dates do not appear; only the spacing between its times is kept.
    const int64_t start = 1700000002000;
    EXPECT_EQ(m_fixTimes, (std::vector<int64_t>{start, start + 1500, start + 4000}));
    EXPECT_EQ(m_fixLatitudes, (std::vector<double>{10, 10.001, 10.002}));
    // The last fix has an hdop of 30, and five times that is 150.
    EXPECT_FLOAT_EQ(host::callStatic(gps.HostClass, "getLocationAccuracy", "()F").asFloat(), 150.0f);
    run(10);
    EXPECT_EQ(m_fixTimes.size(), 3u); // the file has ended
}

// A file recorded far faster than a receiver reports: at most ten fixes a second
// reach the core, each at least 0.1 s after the one before, in file order.
TEST_F(HostDelivery, ADenseFileIsReplayedAtMostTenFixesASecond)
{
    std::string text = "<gpx><trk><trkseg>";
    // Point i lies 2i ms into the file and i millionths of a degree north of 10. The last, i =
    // 4999, is at 9.998 s.
    for (int i = 0; i < 5000; ++i) {
        char point[160];
        std::snprintf(point, sizeof point,
                      "<trkpt lat=\"%.6f\" lon=\"20\"><time>2020-01-01T00:00:%02d.%03dZ</time></trkpt>", 10 + i * 1e-6,
                      i * 2 / 1000, i * 2 % 1000);
        text += point;
    }
    text += "</trkseg></trk></gpx>";
    std::string error;
    auto& gps = desktop::GpsUtilsHost::shared();
    gps.setTrack(desktop::GpxTrack::parse(text, error));
    ASSERT_TRUE(gps.hasTrack()) << error;
    host::callStatic(gps.HostClass, "startRecievingLocationEvents", "()V");
    // One second more than the file lasts, so fixes held back and sent late would raise the count.
    run(11);
    // 10 s of fixes 2 ms apart: the first, then one every 0.1 s.
    ASSERT_EQ(m_fixTimes.size(), 100u);
    // In 0.1 s the file advances 50 points, so neighbouring fixes differ by 100 ms and 50
    // millionths of a degree. The skipped points are dropped, not queued.
    for (size_t i = 1; i < m_fixTimes.size(); ++i) {
        EXPECT_EQ(m_fixTimes[i] - m_fixTimes[i - 1], 100) << i;
        EXPECT_NEAR(m_fixLatitudes[i] - m_fixLatitudes[i - 1], 50e-6, 1e-9) << i;
    }
}

TEST_F(HostDelivery, StoppingDeliveryStopsTheFixes)
{
    std::string error;
    auto& gps = desktop::GpsUtilsHost::shared();
    gps.setTrack(desktop::GpxTrack::parse(track3(), error));
    host::callStatic(gps.HostClass, "startRecievingLocationEvents", "()V");
    run(0.1);
    host::callStatic(gps.HostClass, "stopRecievingLocationEvents", "()V");
    run(5);
    // The fixes at 1.5 and 4 s fall within these five seconds and must not arrive.
    EXPECT_EQ(m_fixTimes.size(), 1u);
}

TEST_F(HostDelivery, TheParkRouteRunsAtTheSpeedAskedForWithRealisticNoise)
{
    auto& gps = desktop::GpsUtilsHost::shared();
    // No track is set here, so the fixes come from the built-in route at 2.5 m/s.
    gps.setSpeedSource([] { return 2.5; });
    host::callStatic(gps.HostClass, "startRecievingLocationEvents", "()V");
    // The extra 0.05 s is three frames, which lets the fix due at 600 s arrive despite rounding in
    // the summed clock.
    run(600.05);
    ASSERT_EQ(gps.delivered().size(), 601u); // one a second, the first at once
    double measured = 0;
    for (size_t i = 1; i < gps.delivered().size(); ++i) {
        const auto& a = gps.delivered()[i - 1];
        const auto& b = gps.delivered()[i];
        measured += desktop::GpsUtilsHost::geodesicDistance(a.latitude, a.longitude, b.latitude, b.longitude);
        EXPECT_NEAR(b.time - a.time, 1.0, 1e-6);
        EXPECT_GE(b.accuracy, 3.0f);
        EXPECT_LE(b.accuracy, 16.0f);
    }
    // 1500 m along the path; the noise adds a little, as real tracks show.
    EXPECT_GT(measured, 1500 * 0.98);
    EXPECT_LT(measured, 1500 * 1.10);

    // The same seed gives the same fixes.
    desktop::BuiltInRoute a(5), b(5);
    // Compared for exact equality: two routes with the same seed and inputs must agree to the last
    // bit.
    for (int i = 0; i < 50; ++i) {
        auto fa = a.advance(i, 2.9, 1), fb = b.advance(i, 2.9, 1);
        EXPECT_EQ(fa.latitude, fb.latitude);
        EXPECT_EQ(fa.longitude, fb.longitude);
    }
}

TEST_F(HostDelivery, TheCountdownCountsThreeTwoOneThenStartsTheWorkout)
{
    int started = 0;
    double startedAt = 0;
    exports::handlers().startTraining = [&] {
        ++started;
        startedAt = stage::SimulationClock::shared().elapsed();
    };
    host::callStatic("com/korvane/utils/PlatformUtils", "startCountdown", "(I)V", {80});
    // Half a second after the third number, all three have been shown but the workout must not
    // have started.
    run(2.5);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(desktop::PlatformUtilsWorkout::shared().countdownShown(), (std::vector<std::string>{"3", "2", "1"}));
    run(1.0);
    EXPECT_EQ(started, 1);
    // The start may come up to one frame after 3 s, as timers fire when a frame is pumped. The
    // tiny extra allows for rounding in the summed clock.
    EXPECT_NEAR(startedAt, 3.0, 1.0 / 60 + 1e-9);
}

TEST_F(HostDelivery, InTheBackgroundTheHostDrivesTheClockEveryTenSeconds)
{
    int steps = 0;
    exports::handlers().notifySmthChanged = [&] { ++steps; };
    exports::handlers().getCurrentStageChanged = [] { return std::string("Walk"); };
    exports::handlers().getCurrentTimeLeftChanged = [] { return std::string("01:00"); };
    host::callStatic("com/korvane/utils/PlatformUtils", "startBackground", "()V");
    // 35 s hold the steps at 10, 20 and 30 s; the next would be due at 40.
    run(35);
    EXPECT_EQ(steps, 3);
    // The notification's texts come from the two handlers set above.
    EXPECT_EQ(desktop::PlatformUtilsWorkout::shared().notification().stage, "Walk");
    EXPECT_EQ(desktop::PlatformUtilsWorkout::shared().notification().timeLeft, "01:00");
    host::callStatic("com/korvane/utils/PlatformUtils", "removeNotifications", "()V");
    // Three more steps would fit into this time, so the unchanged count shows that removing the
    // notifications also ends the background steps.
    run(30);
    EXPECT_EQ(steps, 3);
}

TEST_F(HostDelivery, SoundNamesMapToRecordingsInsideTheSoundsFolder)
{
    auto& cues = desktop::SoundsAndroidCues::shared();
    cues.setResourceRoot("/r");
    // Two lower-case letters name the language folder and the digits the file in it, while a beep
    // lies directly in the sounds folder.
    EXPECT_EQ(cues.fileForSound("en12"), "/r/Velora/sounds/en/12.wav");
    EXPECT_EQ(cues.fileForSound("pt7"), "/r/Velora/sounds/pt/7.wav");
    EXPECT_EQ(cues.fileForSound("beep2"), "/r/Velora/sounds/beep2.wav");
    // Near misses of the accepted forms, among them a missing half, a path, upper case and a
    // three-letter prefix. Each gives an empty path, so a sound name cannot lead out of the
    // folder.
    for (const char* bad : {"", "en", "12", "en/../12", "../../etc", "beep5", "EN12", "eng12"})
        EXPECT_EQ(cues.fileForSound(bad), "") << bad;
    host::callStatic(cues.HostClass, "playSound", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {std::string("en14"), std::string("en2"), 80});
    // One call with two names makes one entry, with the second name kept beside the first.
    ASSERT_EQ(cues.played().size(), 1u);
    EXPECT_EQ(cues.played()[0].second, std::optional<std::string>("en2"));
    EXPECT_EQ(cues.played()[0].volume, 80);
    // The call is recorded although its recording was not found under the root set above.
    EXPECT_FALSE(cues.played()[0].found);
}
