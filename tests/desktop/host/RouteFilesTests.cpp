/*
 * Turns a recorded run into a six-stage workout and checks the GPX, TCX and CSV text written from
 * it. Most tests build the workout, write it, parse the result and compare it with the stored
 * points, durations and distances. Variants without points or with a pause cover the cases where
 * clock time and point times differ. The last test saves the files and has xmllint and GPSBabel
 * read them, so it needs both programs installed.
 */
#include "desktop/host/GpxTrack.h"
#include "desktop/host/RouteFiles.h"

#include "SchemaCheck.h"

#include "data/QGPSLog.h"
#include "data/QTrainingExerciseLog.h"
#include "data/QTrainingLog.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using desktop::RouteFiles;
using desktop::RouteFormat;

// Great-circle distance in metres between two points in degrees, on a sphere of the Earth's mean
// radius. One degree of latitude comes to about 111195 m. It supplies the stored step lengths and
// later measures the track GPSBabel reads back.
double haversine(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double radius = 6371008.8, rad = M_PI / 180;
    double dLat = (lat2 - lat1) * rad, dLon = (lon2 - lon1) * rad;
    double a = std::pow(std::sin(dLat / 2), 2)
               + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin(dLon / 2), 2);
    return 2 * radius * std::asin(std::sqrt(a));
}

// The stage kinds in workout order. The tests use the same index for this array, the stored stages
// and the segments or laps in a file, so its length is also the expected number of those.
constexpr ExerciseTypes kKinds[]
    = {ExerciseTypeWarmUp, ExerciseTypeJog, ExerciseTypeWalk, ExerciseTypeJog, ExerciseTypeWalk, ExerciseTypeCoolDown};

// The recorded run cut into six stages, as the engine would store it: each point's
// distance from the one before, stage durations from the points' times.
stage::RefPtr<QTrainingLog> recordedWorkout(bool withPoints = true)
{
    std::string error;
    auto track = desktop::GpxTrack::load(VELORA_FIXTURES_DIR "/polar-run-1hz.gpx", error);
    EXPECT_TRUE(track) << error;
    const auto& fixes = track->fixes();
    stage::RefPtr<QTrainingLog> log = QTrainingLog::create();
    log->setId(7);
    log->settrainingId(3);
    log->setTimeStamp(fixes.front().time);
    auto* stages = stage::Array<QTrainingExerciseLog>::create();
    // Whole division, so up to five fixes are left over for the last stage.
    const size_t perStage = fixes.size() / std::size(kKinds);
    int total = 0, totalDistance = 0;
    for (size_t s = 0; s < std::size(kKinds); ++s) {
        auto* stage = QTrainingExerciseLog::create();
        stage->setExerciseType(kKinds[s]);
        auto* points = stage::Array<QGPSLog>::create();
        double distance = 0;
        // The last stage runs to the end of the recording. With 20 fixes each stage gets 3, and
        // the last takes numbers 15 to 19, five in all.
        size_t first = s * perStage, last = s + 1 == std::size(kKinds) ? fixes.size() : first + perStage;
        for (size_t i = first; i < last; ++i) {
            auto* point = QGPSLog::create();
            point->setLatitude(fixes[i].latitude);
            point->setLongitude(fixes[i].longitude);
            point->setAltitude(fixes[i].altitude);
            point->setTimeStamp(fixes[i].time);
            // Only the very first point has no step. The first point of a later stage is measured
            // from the last point of the stage before, so the stretch between them is not lost.
            double step = i == 0 ? 0
                                 : haversine(fixes[i - 1].latitude, fixes[i - 1].longitude, fixes[i].latitude,
                                             fixes[i].longitude);
            point->setDistanceFromPrevious(step);
            distance += step;
            points->add(point);
        }
        // A stage lasts until the next one's first fix, which leaves no gap between stages. The
        // last has no successor and is given one second past its final fix.
        double end = last < fixes.size() ? fixes[last].time : fixes.back().time + 1;
        stage->setDuration(static_cast<int>(std::lround(end - fixes[first].time)));
        stage->setDistance(static_cast<int>(std::lround(distance)));
        // Without points the stages still have their durations and distances, which is how an
        // indoor workout looks to the writers.
        if (withPoints)
            stage->setGpsData(points);
        total += stage->getDuration();
        totalDistance += stage->getDistance();
        stages->add(stage);
    }
    log->setExersises(stages);
    // The totals add up the rounded stage values, not the raw ones, so that laps in a file can sum
    // to the workout exactly.
    log->setDuration(total);
    log->setDistance(totalDistance);
    return log;
}

size_t pointCount(const QTrainingLog& log)
{
    size_t count = 0;
    // A stage without GPS data counts as zero, so this also works for indoor workouts.
    for (auto& stage : *log.getExersises())
        count += stage->getGpsData() ? stage->getGpsData()->count() : 0;
    return count;
}

double storedDistance(const QTrainingLog& log)
{
    double sum = 0;
    // Unlike pointCount, this needs GPS data in every stage.
    for (auto& stage : *log.getExersises())
        for (auto& point : *stage->getGpsData())
            sum += point->getDistanceFromPrevious();
    return sum;
}

// On the heap: a moved pugi::xml_document can still point into the old object's
// first memory page (a use after free under the sanitizer).
std::unique_ptr<pugi::xml_document> parse(const std::string& text)
{
    auto doc = std::make_unique<pugi::xml_document>();
    auto result = doc->load_string(text.c_str());
    EXPECT_TRUE(result) << result.description();
    return doc;
}

// Runs a shell command and returns its standard output. Error output is included only if the
// command redirects it. An exit status other than zero fails the test.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    return out;
}

class RouteFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("velora-route-files-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path save(const std::string& name, const std::string& text)
    {
        fs::path path = dir / name;
        // The temporary stream is closed at the end of the statement, so the whole text is on disk
        // before another program opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir;
};

TEST(RouteFiles, GpxHasASegmentPerStageWithItsKindAndEveryPoint)
{
    auto log = recordedWorkout();
    auto doc = parse(RouteFiles::gpx(*log, "Week 1 Day 3"));
    auto gpx = doc->child("gpx");
    EXPECT_STREQ(gpx.attribute("version").value(), "1.1");
    EXPECT_STREQ(gpx.child("trk").child_value("name"), "Week 1 Day 3");
    size_t segments = 0, points = 0;
    for (auto segment : gpx.child("trk").children("trkseg")) {
        SCOPED_TRACE(segments);
        auto about = segment.child("extensions").child("velora:stage");
        EXPECT_STREQ(about.child_value("velora:kind"), RouteFiles::kindName(kKinds[segments]));
        EXPECT_EQ(segment.last_child().name(), std::string("extensions")) << "GPX wants extensions after the points";
        auto first = segment.child("trkpt");
        auto& stored = *log->getExersises()->at(segments)->getGpsData()->at(0);
        // The file holds coordinates to six decimals, so the stored value is rounded the same way
        // before an exact comparison: 52.50010049 is expected as 52.5001.
        EXPECT_EQ(first.attribute("lat").as_double(), std::round(stored.getLatitude() * 1e6) / 1e6);
        EXPECT_EQ(first.child_value("time"), RouteFiles::utcTime(stored.getTimeStamp()));
        for (auto point : segment.children("trkpt")) {
            (void)point;
            ++points;
        }
        ++segments;
    }
    // The checks in the loop prove nothing if it never runs, so the counts are compared at the
    // end.
    EXPECT_EQ(segments, std::size(kKinds));
    EXPECT_EQ(points, pointCount(*log));
}

TEST(RouteFiles, TcxLapsSumToTheWorkoutWithIntensityByKindAndCumulativeDistance)
{
    auto log = recordedWorkout();
    auto doc = parse(RouteFiles::tcx(*log, "Week 1 Day 3"));
    auto activity = doc->child("TrainingCenterDatabase").child("Activities").child("Activity");
    EXPECT_STREQ(activity.attribute("Sport").value(), "Running");
    EXPECT_EQ(activity.child_value("Id"), RouteFiles::utcTime(log->getTimeStamp()));
    // Starting below zero lets the first point have distance 0. The value is not reset between
    // laps because the distance at a point runs on through the whole workout.
    double seconds = 0, lastDistance = -1;
    size_t laps = 0, points = 0;
    for (auto lap : activity.children("Lap")) {
        SCOPED_TRACE(laps);
        seconds += lap.child("TotalTimeSeconds").text().as_double();
        // Only jogging and running count as active. Warm-up, walking and cool-down laps are
        // resting.
        bool running = kKinds[laps] == ExerciseTypeJog || kKinds[laps] == ExerciseTypeRun;
        EXPECT_STREQ(lap.child_value("Intensity"), running ? "Active" : "Resting");
        // A lap's own distance covers that lap alone, unlike the running total at its points.
        EXPECT_EQ(lap.child("DistanceMeters").text().as_int(), log->getExersises()->at(laps)->getDistance());
        for (auto point : lap.child("Track").children("Trackpoint")) {
            double covered = point.child("DistanceMeters").text().as_double();
            EXPECT_GE(covered, lastDistance);
            lastDistance = covered;
            EXPECT_NE(point.child("Position").child("LatitudeDegrees"), pugi::xml_node());
            ++points;
        }
        ++laps;
    }
    EXPECT_EQ(laps, std::size(kKinds));
    EXPECT_EQ(seconds, log->getDuration());
    EXPECT_EQ(points, pointCount(*log));
    // The last point's running total must match the sum of the stored steps. The centimetre allows
    // for rounding in the text.
    EXPECT_NEAR(lastDistance, storedDistance(*log), 0.01);
    EXPECT_STREQ(activity.child_value("Notes"), "Week 1 Day 3");
}

// The recorded workout paused for two minutes inside its second stage: every later
// point comes two minutes later, the stage durations (the clock's time) stay.
stage::RefPtr<QTrainingLog> pausedWorkout()
{
    auto log = recordedWorkout();
    auto& stages = *log->getExersises();
    auto* paused = stages.at(1)->getGpsData();
    // Shifts the second half of the stage: of 10 points, numbers 5 to 9 move. The gap then lies
    // between two points of one stage, not at a stage border.
    for (size_t i = paused->count() / 2; i < paused->count(); ++i)
        paused->at(i)->setTimeStamp(paused->at(i)->getTimeStamp() + 120);
    // Later stages move as a whole, so times keep rising and no second gap appears.
    for (size_t s = 2; s < stages.count(); ++s)
        for (auto& point : *stages.at(s)->getGpsData())
            point->setTimeStamp(point->getTimeStamp() + 120);
    return log;
}

TEST(RouteFiles, TcxLapsStartAtTheirFirstPointAfterAPause)
{
    auto log = pausedWorkout();
    auto doc = parse(RouteFiles::tcx(*log, "Week 1 Day 3"));
    auto activity = doc->child("TrainingCenterDatabase").child("Activities").child("Activity");
    double seconds = 0;
    size_t laps = 0;
    for (auto lap : activity.children("Lap")) {
        SCOPED_TRACE(laps);
        EXPECT_STREQ(lap.attribute("StartTime").value(), lap.child("Track").child("Trackpoint").child_value("Time"));
        // A stage of 100 seconds on the clock spans about 220 by its points once the pause is in
        // it, yet the lap must still say 100.
        EXPECT_EQ(lap.child("TotalTimeSeconds").text().as_int(), log->getExersises()->at(laps)->getDuration())
            << "the time on the clock, the pause left out";
        seconds += lap.child("TotalTimeSeconds").text().as_double();
        ++laps;
    }
    EXPECT_EQ(laps, std::size(kKinds));
    EXPECT_EQ(seconds, log->getDuration());
}

// Laps without points follow on from the lap before: its start plus its time, or
// its last point when a pause made it longer.
TEST(RouteFiles, TcxLapsWithoutPointsStartWhereTheLapBeforeEnded)
{
    auto log = pausedWorkout();
    auto& stages = *log->getExersises();
    // Both times are read before the later stages lose their points. The second stage keeps its
    // own, as the last lap with a known position in time.
    const double lastOfSecond = stages.at(1)->getGpsData()->last()->getTimeStamp();
    const double firstOfSecond = stages.at(1)->getGpsData()->first()->getTimeStamp();
    for (size_t s = 2; s < stages.count(); ++s)
        stages.at(s)->setGpsData(nullptr);
    auto doc = parse(RouteFiles::tcx(*log, ""));
    std::vector<std::string> starts;
    for (auto lap : doc->child("TrainingCenterDatabase").child("Activities").child("Activity").children("Lap"))
        starts.push_back(lap.attribute("StartTime").value());
    ASSERT_EQ(starts.size(), std::size(kKinds));
    // With a first point at 0, a duration of 100 and a last point at 219 after the pause, the next
    // lap starts at 219. Without the pause the last point would be at 99 and the duration would
    // decide, giving 100.
    const double secondEnd = std::max(firstOfSecond + stages.at(1)->getDuration(), lastOfSecond);
    EXPECT_EQ(starts[2], RouteFiles::utcTime(secondEnd));
    // From here on only durations are left to go by, so each start is the previous start plus that
    // stage's duration.
    EXPECT_EQ(starts[3], RouteFiles::utcTime(secondEnd + stages.at(2)->getDuration()));
}

// What other programs check a file against: the formats' public schemas.
TEST(RouteFiles, FilesValidateAgainstThePublicSchemas)
{
    struct Case {
        const char* name;
        stage::RefPtr<QTrainingLog> log;
    } cases[] = {{"outdoor", recordedWorkout()}, {"indoor", recordedWorkout(false)}, {"paused", pausedWorkout()}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The title holds an emoji and characters that XML must escape, so a writer that pasted it
        // in raw would give an invalid file.
        const std::string title = "Park \xF0\x9F\x8F\x83 <run> & \"more\"";
        EXPECT_EQ(testsupport::SchemaCheck::validate(RouteFiles::tcx(*c.log, title), testsupport::SchemaCheck::kTcx),
                  "");
        // The indoor workout has no positions and therefore no GPX file to check.
        if (RouteFiles::hasPositions(*c.log)) {
            EXPECT_EQ(
                testsupport::SchemaCheck::validate(RouteFiles::gpx(*c.log, title), testsupport::SchemaCheck::kGpx), "");
        }
    }
    // The check itself refuses a file out of its range.
    auto log = recordedWorkout();
    log->getExersises()->at(0)->getGpsData()->at(0)->setLatitude(95);
    EXPECT_NE(testsupport::SchemaCheck::validate(RouteFiles::gpx(*log, ""), testsupport::SchemaCheck::kGpx), "");
}

TEST(RouteFiles, CsvSpeedIsEmptyWhenNotKnown)
{
    struct Case {
        double speed;
        // A negative speed or NaN means not known and leaves the field empty. Zero is a real
        // speed, standing still, and must be written.
        const char* field;
    } cases[] = {{-1, ""}, {NAN, ""}, {0, "0.00"}, {2.345, "2.35"}, {3, "3.00"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.speed);
        auto log = recordedWorkout();
        for (auto& stage : *log->getExersises())
            for (auto& point : *stage->getGpsData())
                point->setSpeed(c.speed);
        std::istringstream lines(RouteFiles::csv(*log));
        std::string line;
        // Skips the header row so that only points are counted.
        std::getline(lines, line);
        size_t rows = 0;
        while (std::getline(lines, line)) {
            // Seven commas make eight columns, so the text after the last comma is the speed.
            ASSERT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
            EXPECT_EQ(line.substr(line.rfind(',') + 1), c.field) << line;
            ++rows;
        }
        EXPECT_EQ(rows, pointCount(*log));
    }
}

TEST(RouteFiles, IndoorWorkoutHasTcxLapsOnlyAndNoGpx)
{
    auto log = recordedWorkout(false);
    EXPECT_FALSE(RouteFiles::hasPositions(*log));
    std::string error;
    // Asking for GPX without positions gives no text and a reason in error, not an empty track.
    EXPECT_FALSE(RouteFiles::write(*log, RouteFormat::Gpx, "", error));
    EXPECT_NE(error.find("indoor"), std::string::npos) << error;

    auto tcx = RouteFiles::write(*log, RouteFormat::Tcx, "", error);
    ASSERT_TRUE(tcx);
    auto doc = parse(*tcx);
    auto activity = doc->child("TrainingCenterDatabase").child("Activities").child("Activity");
    size_t laps = 0;
    for (auto lap : activity.children("Lap")) {
        EXPECT_FALSE(lap.child("Track")) << "a track needs a point";
        // The index moves on inside the expression, once per lap, after the stage has been picked.
        EXPECT_EQ(lap.child("TotalTimeSeconds").text().as_int(), log->getExersises()->at(laps++)->getDuration());
    }
    EXPECT_EQ(laps, std::size(kKinds));
    // CSV is not refused for an indoor workout: with no points, the header row is all there is.
    EXPECT_EQ(*RouteFiles::write(*log, RouteFormat::Csv, "", error),
              "stage,kind,time,latitude,longitude,altitude,distance,speed\n");
}

TEST(RouteFiles, CsvHasARowPerPointInPointFormEvenUnderADecimalCommaLocale)
{
    auto log = recordedWorkout();
    // Whatever locale the process runs in, numbers keep their point.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before the locale changes.
    std::string saved = previous ? previous : "C";
    // If the machine lacks this locale the call changes nothing, and the test then runs under the
    // locale already set.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where the machine has it
    std::string text = RouteFiles::csv(*log);
    // Restored before any check, since the numeric locale belongs to the whole process.
    std::setlocale(LC_NUMERIC, saved.c_str());

    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "stage,kind,time,latitude,longitude,altitude,distance,speed");
    size_t rows = 0;
    std::string lastRow;
    while (std::getline(lines, line)) {
        // A decimal comma would show up here as extra separators: "52,5" adds one to the count.
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
        lastRow = line;
        ++rows;
    }
    EXPECT_EQ(rows, pointCount(*log));
    // Stages are numbered from 0 in the file, so the sixth and last is 5.
    EXPECT_EQ(lastRow.rfind("5,cooldown,", 0), 0u) << lastRow;
}

TEST(RouteFiles, NamesOutsideAsciiAndMarkupAreKeptAsText)
{
    auto log = recordedWorkout();
    const std::string name = "Park \xF0\x9F\x8F\x83 <run> & \"more\"";
    // Comparing the parsed text with the original name shows that escaping is undone exactly once:
    // an ampersand escaped twice would come back as "&amp;".
    EXPECT_STREQ(parse(RouteFiles::gpx(*log, name))->child("gpx").child("trk").child_value("name"), name.c_str());
    EXPECT_STREQ(parse(RouteFiles::tcx(*log, name))
                     ->child("TrainingCenterDatabase")
                     .child("Activities")
                     .child("Activity")
                     .child_value("Notes"),
                 name.c_str());
}

TEST(RouteFiles, UtcTimes)
{
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1603732050, "2020-10-26T17:07:30Z"},
        {1603732050.25, "2020-10-26T17:07:30.250Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {253402300800, ""},
        {NAN, ""},
        {INFINITY, ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(RouteFiles::utcTime(c.seconds), c.text) << c.seconds;
}

TEST(RouteFiles, FormatsByName)
{
    // Each format's file extension must also be its name when parsed. Matching is case-sensitive,
    // so "GPX" is refused.
    for (auto format : {RouteFormat::Gpx, RouteFormat::Tcx, RouteFormat::Csv})
        EXPECT_EQ(RouteFiles::parseFormat(RouteFiles::extension(format)), format);
    EXPECT_FALSE(RouteFiles::parseFormat("GPX"));
    EXPECT_FALSE(RouteFiles::parseFormat("kml"));
}

// GPSBabel reads both files back with every point, and the track it reads is as
// long as the stored one.
TEST_F(RouteFileOnDisk, GpsBabelReadsEveryPointAndTheSameDistance)
{
    auto log = recordedWorkout();
    struct Case {
        RouteFormat format;
        // The name GPSBabel uses for the format, which for TCX is gtrnctr and not the file
        // extension.
        const char* reader;
    } cases[] = {{RouteFormat::Gpx, "gpx"}, {RouteFormat::Tcx, "gtrnctr"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.reader);
        std::string error;
        auto path = save(std::string("workout.") + RouteFiles::extension(c.format),
                         *RouteFiles::write(*log, c.format, "Week 1 Day 3 \xF0\x9F\x8F\x83", error));
        // With --noout, xmllint prints nothing for a well-formed file, so any output is a
        // complaint.
        EXPECT_EQ(run("xmllint --noout " + path.string() + " 2>&1"), "");
        std::istringstream rows(
            run(std::string("gpsbabel -t -i ") + c.reader + " -f " + path.string() + " -o unicsv -F - 2>&1"));
        std::string line;
        std::getline(rows, line);
        // Error output is merged into the rows, so a message from GPSBabel in place of the table
        // fails here.
        ASSERT_EQ(line.rfind("No,Latitude,Longitude", 0), 0u) << line;
        size_t points = 0;
        double distance = 0, lat0 = 0, lon0 = 0;
        while (std::getline(rows, line)) {
            double lat, lon;
            // The row number is read but not stored, so two converted values mean that both
            // coordinates were found.
            ASSERT_EQ(std::sscanf(line.c_str(), "%*d,%lf,%lf", &lat, &lon), 2) << line;
            // The first point has nothing before it to measure from. The counter goes up either
            // way.
            if (points++)
                distance += haversine(lat0, lon0, lat, lon);
            lat0 = lat;
            lon0 = lon;
        }
        EXPECT_EQ(points, pointCount(*log));
        // Rounded coordinates shift each step a little, so a tenth of a percent is allowed: 5 m on
        // a 5 km run.
        EXPECT_NEAR(distance, storedDistance(*log), storedDistance(*log) * 0.001);
    }
}

} // namespace
