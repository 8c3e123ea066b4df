// Reading GPX files for replay, and the geodesic distances between fixes.

#include "desktop/host/GpsUtilsHost.h"
#include "desktop/host/GpxTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

using desktop::GpxTrack;

namespace {
std::string fixture() { return std::string(VELORA_FIXTURES_DIR) + "/polar-run-1hz.gpx"; }

// Wraps track points in a complete document, so a case built with it differs from a good file just
// in the points it passes.
std::string gpx(const std::string& points)
{
    return "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
           + points + "</trkseg></trk></gpx>";
}
} // namespace

TEST(GpxTrack, TheRecordedRunReadsWholeAndMeasuresItsKnownLength)
{
    std::string error;
    auto track = GpxTrack::load(fixture(), error);
    // Fatal, because the checks after it dereference the track.
    ASSERT_TRUE(track) << error;
    ASSERT_EQ(track->fixes().size(), 3032u);
    EXPECT_DOUBLE_EQ(track->fixes()[0].latitude, 53.11137217);
    EXPECT_DOUBLE_EQ(track->fixes()[0].longitude, 8.859454);
    EXPECT_DOUBLE_EQ(track->fixes()[0].altitude, -2.0);
    // 3041.019 s for 3031 steps between fixes: the recording has gaps longer than one second, so
    // the duration must come from the time stamps and not from the number of fixes.
    EXPECT_NEAR(track->duration(), 50 * 60 + 41.019, 1e-6);
    double sum = 0;
    // Starts at 1 because each step measures from the previous fix; 3032 fixes give 3031
    // distances.
    for (size_t i = 1; i < track->fixes().size(); ++i) {
        const auto& a = track->fixes()[i - 1];
        const auto& b = track->fixes()[i];
        sum += desktop::GpsUtilsHost::geodesicDistance(a.latitude, a.longitude, b.latitude, b.longitude);
    }
    // The tolerance is one centimetre over almost seven kilometres, so a change in the distance
    // formula shows up here.
    EXPECT_NEAR(sum, 6948.495, 0.01);
}

TEST(GpxTrack, TimesWithFractionsAndOffsets)
{
    EXPECT_DOUBLE_EQ(*GpxTrack::parseTime("1970-01-01T00:00:01.500Z"), 1.5);
    // An offset is subtracted to reach UTC: 19:07:30 at +02:00 is the same instant as 17:07:30Z.
    EXPECT_DOUBLE_EQ(*GpxTrack::parseTime("2020-10-26T19:07:30+02:00"), *GpxTrack::parseTime("2020-10-26T17:07:30Z"));
    EXPECT_FALSE(GpxTrack::parseTime("yesterday"));
    // Month 13 is refused, not carried over into January of the next year.
    EXPECT_FALSE(GpxTrack::parseTime("2020-13-01T00:00:00Z"));
    // Named zones are not understood, and text left after the seconds makes the whole time
    // unreadable.
    EXPECT_FALSE(GpxTrack::parseTime("2020-10-26T17:07:30 PST"));
}

TEST(GpxTrack, BadFilesGiveOneClearReason)
{
    struct Case {
        const char* what;
        // The file's content, passed straight to parse() without touching the disk.
        std::string text;
        // A fragment the error must contain; points are numbered from 1 in these messages.
        const char* reason;
    };
    // The "cut off" text stops after 90 characters, inside the <trkseg> tag. "nan", "inf" and "-1"
    // are spellings that C's number functions accept, so the reader must refuse them itself. In
    // the time broken over lines, CR LF counts as one line end, as XML defines it, and each line
    // end is shown as '?', giving "20TTT?2020-01-01?".
    const std::vector<Case> cases = {
        {"empty", "", "not valid XML"},
        {"cut off", gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:00Z</time>").substr(0, 90), "not valid XML"},
        {"not GPX", "<?xml version=\"1.0\"?><kml/>", "not a GPX document"},
        {"no points", gpx(""), "no track points"},
        {"no time", gpx("<trkpt lat=\"1\" lon=\"2\"></trkpt>"), "track point 1 has no <time>"},
        {"bad time", gpx("<trkpt lat=\"1\" lon=\"2\"><time>soon</time></trkpt>"), "unreadable time"},
        {"bad latitude", gpx("<trkpt lat=\"north\" lon=\"2\"><time>2020-01-01T00:00:00Z</time></trkpt>"),
         "no valid lat/lon"},
        {"out of range", gpx("<trkpt lat=\"91\" lon=\"2\"><time>2020-01-01T00:00:00Z</time></trkpt>"),
         "no valid lat/lon"},
        {"not a number for a second", gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:nanZ</time></trkpt>"),
         "unreadable time"},
        {"infinite second", gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:infZ</time></trkpt>"),
         "unreadable time"},
        {"signed second", gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:-1Z</time></trkpt>"),
         "unreadable time"},
        {"time broken over lines", gpx("<trkpt lat=\"1\" lon=\"2\"><time>20TTT\r\n2020-01-01\n</time></trkpt>"),
         "unreadable time \"20TTT?2020-01-01?\""},
        {"endless time",
         gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:00" + std::string(100000, '0') + "Z</time></trkpt>"),
         "unreadable time"},
        {"not a number for a latitude", gpx("<trkpt lat=\"nan\" lon=\"2\"><time>2020-01-01T00:00:00Z</time></trkpt>"),
         "no valid lat/lon"},
        {"second point bad",
         gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:05Z</time></trkpt>"
             "<trkpt lat=\"1\" lon=\"inf\"><time>2020-01-01T00:00:06Z</time></trkpt>"),
         "track point 2 has no valid lat/lon"},
        {"backwards",
         gpx("<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:05Z</time></trkpt>"
             "<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:04Z</time></trkpt>"),
         "track point 2 is earlier"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(GpxTrack::parse(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // File content quoted in a reason must not break it over several lines; the case with line
        // ends inside <time> exercises this.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
    std::string error;
    EXPECT_FALSE(GpxTrack::load("/nonexistent/run.gpx", error));
    // A file that cannot be opened is reported with its path.
    EXPECT_NE(error.find("/nonexistent/run.gpx"), std::string::npos);
}

TEST(GpxTrack, GeodesicsOnTheEllipsoid)
{
    // One degree of latitude at the equator on WGS84.
    EXPECT_NEAR(desktop::GpsUtilsHost::geodesicDistance(0, 0, 1, 0), 110574.389, 0.01);
    // Equal points must give exactly zero, with no rounding residue or NaN from the formula.
    EXPECT_FLOAT_EQ(desktop::GpsUtilsHost::geodesicDistance(52, 13, 52, 13), 0.0f);
    // Latitude 95 is outside -90 to 90. Such input, like the NaN below, yields 0 and not an error,
    // so one bad fix adds nothing to a summed distance.
    EXPECT_FLOAT_EQ(desktop::GpsUtilsHost::geodesicDistance(95, 0, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(desktop::GpsUtilsHost::geodesicDistance(std::nan(""), 0, 1, 0), 0.0f);
}

// Elements are recognised under any namespace prefix, blanks around a number and a leading plus
// are accepted, and a time inside CDATA reads like plain text.
TEST(GpxTrack, PrefixesCdataAndBlanksReadAlike)
{
    std::string error;
    auto track
        = GpxTrack::parse("<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:trk><g:trkseg>"
                          "<g:trkpt lat=\" 52.5 \" lon=\"+13.25\"><g:ele>34.5</g:ele>"
                          "<g:time><![CDATA[2020-01-01T00:00:01.25Z]]></g:time><g:hdop>2</g:hdop></g:trkpt>"
                          "</g:trkseg></g:trk><g:wpt lat=\"1\" lon=\"1\"><g:time>2020-01-01T00:00:00Z</g:time></g:wpt>"
                          "</g:gpx>",
                          error);
    ASSERT_TRUE(track) << error;
    // The waypoint after the track also has a position and a time, but it must not become a second
    // fix.
    ASSERT_EQ(track->fixes().size(), 1u);
    const auto& fix = track->fixes()[0];
    EXPECT_DOUBLE_EQ(fix.latitude, 52.5);
    EXPECT_DOUBLE_EQ(fix.longitude, 13.25);
    EXPECT_DOUBLE_EQ(fix.altitude, 34.5);
    // 2020-01-01T00:00:00Z is 1577836800 in Unix time; the stamp adds 1.25 s.
    EXPECT_DOUBLE_EQ(fix.time, 1577836801.25);
    // The accuracy is five times the hdop: 2 gives 10.
    EXPECT_FLOAT_EQ(fix.accuracy, 10.0f);
}

// A file nested deeper than any stack: read with counters, not recursion.
TEST(GpxTrack, HundredThousandNestedTracksNeitherCrashNorRecurse)
{
    const int depth = 100000;
    std::string text = "<gpx>";
    // One level takes 5 characters for <trk> and 6 for </trk>; 12 per level plus 200 covers the
    // point as well, so the string does not reallocate while it grows.
    text.reserve(static_cast<size_t>(depth) * 12 + 200);
    for (int i = 0; i < depth; ++i)
        text += "<trk>";
    text += "<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:00Z</time></trkpt>";
    for (int i = 0; i < depth; ++i)
        text += "</trk>";
    text += "</gpx>";
    std::string error;
    auto track = GpxTrack::parse(text, error);
    ASSERT_TRUE(track) << error;
    // The point sits directly in <trk>, with no <trkseg> around it, and still counts.
    EXPECT_EQ(track->fixes().size(), 1u);

    // The same depth of unrelated elements hides a point: only track chains count.
    std::string hidden = "<gpx><extensions>" + std::string(static_cast<size_t>(depth) * 3, ' ');
    for (int i = 0; i < depth; ++i)
        hidden += "<a>";
    hidden += "<trkpt lat=\"1\" lon=\"2\"><time>2020-01-01T00:00:00Z</time></trkpt>";
    for (int i = 0; i < depth; ++i)
        hidden += "</a>";
    hidden += "</extensions></gpx>";
    EXPECT_FALSE(GpxTrack::parse(hidden, error));
    // The point itself is well formed, so the reason must be that no track point was found and not
    // that the XML is bad.
    EXPECT_NE(error.find("no track points"), std::string::npos) << error;
}

// A million fixes 2 ms apart, streamed from a file written here: every one is read.
TEST(GpxTrack, AMillionFixesStreamFromTheFile)
{
    const size_t count = 1000000;
    // Named by process: another checkout may run the same test at the same time.
    std::string path = testing::TempDir() + "gpx-million-" + std::to_string(getpid()) + ".gpx";
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(out);
        // Written as one document with a line break after each point. At i = 999999 the offset is
        // 1999998 ms, printed as minute 33, second 19.998, at latitude 52.999999.
        std::fputs("<gpx><trk><trkseg>", out);
        for (size_t i = 0; i < count; ++i)
            std::fprintf(out,
                         "<trkpt lat=\"52.%06zu\" lon=\"13.0\"><time>2020-01-01T00:%02zu:%02zu.%03zuZ</time></trkpt>\n",
                         i, (i * 2 / 1000) / 60, (i * 2 / 1000) % 60, (i * 2) % 1000);
        std::fputs("</trkseg></trk></gpx>", out);
        // Closing flushes the buffered tail; load() would otherwise see a document without its
        // end.
        std::fclose(out);
    }
    std::string error;
    auto track = GpxTrack::load(path, error);
    // Deleted before the assertions, so a failing one does not leave the large file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(track) << error;
    ASSERT_EQ(track->fixes().size(), count);
    // One million fixes have 999999 gaps of 2 ms, which makes 1999.998 s.
    EXPECT_NEAR(track->duration(), (count - 1) * 0.002, 1e-6);
    EXPECT_DOUBLE_EQ(track->fixes().back().latitude, 52.999999);
}
