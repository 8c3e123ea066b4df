// The publish records of the fitness services and the Facebook story's object
// address, field by field, from workouts stored and read back as the app does.

#include "SharingFixture.h"

#include "data/DAO.h"
#include "data/QTrainingLog.h"
#include "engine/ConnectedSystems.h"
#include "engine/FacebookWorker.h"
#include "engine/SharingSettings.h"

#include <gtest/gtest.h>

using host::Value;

namespace sharetest {
namespace {

// Plan day 1 is week 3, day 4.
const std::vector<std::vector<Point>> TwoStageRoute{
    {{52.5, 13.25, 34.5, 1700000100.0}, {52.5001, 13.2502, 35.0, 1700000105.5}},
    {{52.5003, 13.2505, 36.25, 1700000112.0}},
};
// A fractional stamp: any time-zone or rounding step would show.
constexpr double Stamp = 1700000000.25;

// Compares complete records and addresses built from workouts that went through the database. The
// two-stage route has three points at 0, 5.5 and 12 seconds from its start, with different
// coordinates and heights, so swapped fields or a lost stage would show.
class PublishRecordTests : public SharingFixture { };

TEST_F(PublishRecordTests, RunkeeperRecordWithRouteHasEveryFieldAndPathInStageOrder)
{
    const int id = storeWorkout(1523, 1805, Stamp, TwoStageRoute);
    const Value::Map record = ConnectedSystems::runkeeperRecord(fullLog(id));

    EXPECT_EQ(record.at("duration"), Value(1805.0));
    EXPECT_EQ(record.at("type"), Value("Running"));
    EXPECT_EQ(record.at("startDateTime"), Value(Stamp));
    EXPECT_EQ(record.at("total_distance"), Value(1523.0));
    EXPECT_EQ(record.at("logId"), Value(id));
    EXPECT_EQ(record.at("notes"), Value("WEEK 3 DAY 4"));
    // The two stages are joined into one list, in stage order.
    const Value::List& path = record.at("path").asList();
    ASSERT_EQ(path.size(), 3u);
    const struct {
        double lon, lat, alt, t;
        // The kind depends on the place in the whole route: the second stage's single point is the
        // end, and the break between the stages leaves no sign.
        const char* type;
    } expected[] = {{13.25, 52.5, 34.5, 0.0, "start"},
                    {13.2502, 52.5001, 35.0, 5.5, "gps"},
                    {13.2505, 52.5003, 36.25, 12.0, "end"}};
    for (size_t i = 0; i < path.size(); ++i) {
        // Times count from the route's first point across both stages: 1700000112.0 less
        // 1700000100.0 gives 12.0 for the last one.
        SCOPED_TRACE(i);
        EXPECT_EQ(path[i]["longitude"], Value(expected[i].lon));
        EXPECT_EQ(path[i]["latitude"], Value(expected[i].lat));
        EXPECT_EQ(path[i]["altitude"], Value(expected[i].alt));
        EXPECT_EQ(path[i]["timestamp"], Value(expected[i].t));
        EXPECT_EQ(path[i]["type"], Value(expected[i].type));
    }
    // Seven counts the six plain fields and the path, so an added field fails even though no line
    // names it.
    EXPECT_EQ(record.size(), 7u);
}

TEST_F(PublishRecordTests, WorkoutsWithoutTwoPointsSendNoRoute)
{
    // No point at all and a single point are the two cases below the smallest route, which needs
    // two.
    for (const auto& stages :
         {std::vector<std::vector<Point>>{{}}, std::vector<std::vector<Point>>{{{52.5, 13.25, 1, 1}}}}) {
        const int id = storeWorkout(0, 600, Stamp, stages);
        QTrainingLog* log = fullLog(id);
        // The key itself must be missing; an empty list would also be a failure.
        EXPECT_EQ(ConnectedSystems::runkeeperRecord(log).count("path"), 0u);
        EXPECT_EQ(ConnectedSystems::mmrRecord(log).count("route_data"), 0u);
    }
}

TEST_F(PublishRecordTests, FitbitRecordDistanceIsAtLeastOneAndTwoDecimals)
{
    const struct {
        int metres;
        const char* distance;
    } cases[] = {{0, "1.00"}, {10, "1.00"}, {11, "11.00"}, {1523, "1523.00"}};
    // The rows 10 and 11 surround the step: 10 metres still gives 1.00, while 11 metres is sent as
    // it is. The distance is a text with two decimals, not a number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        const int id = storeWorkout(c.metres, 1805, Stamp, TwoStageRoute);
        const Value::Map record = ConnectedSystems::fitbitRecord(fullLog(id));
        // 1805 seconds times 1000, sent as a whole number.
        EXPECT_EQ(record.at("durationMillis"), Value(1805000));
        EXPECT_EQ(record.at("activityId"), Value("90009"));
        EXPECT_EQ(record.at("startDateTime"), Value(Stamp));
        EXPECT_EQ(record.at("distance"), Value(c.distance));
        EXPECT_EQ(record.at("logId"), Value(id));
        EXPECT_EQ(record.size(), 5u);
    }
}

TEST_F(PublishRecordTests, MapMyRunRecordInMilesWithItsRouteText)
{
    const int id = storeWorkout(1523, 1805, Stamp, TwoStageRoute);
    const Value::Map record = ConnectedSystems::mmrRecord(fullLog(id));
    EXPECT_EQ(record.at("time_taken"), Value(1805));
    EXPECT_EQ(record.at("workout_type_id"), Value("1"));
    EXPECT_EQ(record.at("startDateTime"), Value(Stamp));
    // The quotient is about 0.9463, written as text with three decimals.
    EXPECT_EQ(record.at("distance"), Value("0.946")); // 1523 / 1609.34
    EXPECT_EQ(record.at("total_distance"), Value("0.946"));
    EXPECT_EQ(record.at("logId"), Value(id));
    EXPECT_EQ(record.at("workout_description"), Value("WEEK 3 DAY 4"));
    EXPECT_EQ(record.at("route_name"), Value("WEEK 3 DAY 4"));
    EXPECT_EQ(record.at("route_type_id"), Value("1"));
    // Longitude comes before latitude. The first point carries 4, the later points carry 1 and a
    // running number from 0, and the last point is repeated with 5 and the next number, so three
    // points give four entries.
    EXPECT_EQ(record.at("route_data"), Value("13.250000,52.500000,4|"
                                             "13.250200,52.500100,1,0|"
                                             "13.250500,52.500300,1,1|"
                                             "13.250500,52.500300,5,2"));
    // Ten counts every field checked above, the route text included.
    EXPECT_EQ(record.size(), 10u);
}

TEST_F(PublishRecordTests, FacebookObjectAddressWithRouteLocaleAndDistance)
{
    // Map sharing and the unit system are read from the settings when the address is built, so
    // both are set beforehand.
    DAO::sharedObject()->setMapShare(true);
    DAO::sharedObject()->setMetricSystem(true);
    const int id = storeWorkout(1523, 1805, Stamp, TwoStageRoute);
    // A point is latitude, longitude and height with six decimals, the reverse order of the
    // MapMyRun text.
    const std::string a = "52.500000_13.250000_34.500000", b = "52.500100_13.250200_35.000000",
                      c = "52.500300_13.250500_36.250000";
    // The last point closes the route a second time, hence c twice. The time is in whole minutes,
    // 1805 / 60 cut to 30, and 1523 metres become 1.523 kilometres.
    EXPECT_EQ(FacebookWorker::trainingObjectUrl(fullLog(id)),
              SharingSettings::siteAddress() + "/applications/android/velfree/finished.php?og:title=WEEK 3 DAY 4"
                  + "&route=" + a + ";" + b + ";" + c + ";" + c + "&endpoint=" + c + "&startpoint=" + a
                  + "&time=30&logid=" + std::to_string(id) + "&og:locale=en_US&distancevalue=1.523000");
}

TEST_F(PublishRecordTests, FacebookObjectAddressWithoutMapOrDistanceOrInMiles)
{
    // With 59 seconds the minutes are cut to 0, and with no distance the distance field is left
    // out instead of being sent as zero.
    const int indoor = storeWorkout(0, 59, Stamp, {{}});
    const int outdoor = storeWorkout(1609, 600, Stamp, TwoStageRoute);
    const std::string page
        = SharingSettings::siteAddress() + "/applications/android/velfree/finished.php?og:title=WEEK 3 DAY 4";

    // Map sharing is on here, so the missing route comes from the workout having no points.
    DAO::sharedObject()->setMapShare(true);
    EXPECT_EQ(FacebookWorker::trainingObjectUrl(fullLog(indoor)),
              page + "&time=0&logid=" + std::to_string(indoor) + "&og:locale=en_US");
    // Now the workout has a route but sharing it is off, so the route, its start and its end must
    // all be missing.
    DAO::sharedObject()->setMapShare(false);
    DAO::sharedObject()->setMetricSystem(false);
    // 1609 / 1609.34 gives 0.999789; in miles the field has another name as well.
    EXPECT_EQ(FacebookWorker::trainingObjectUrl(fullLog(outdoor)),
              page + "&time=10&logid=" + std::to_string(outdoor) + "&og:locale=en_US&distancevaluemiles=0.999789");
}

TEST_F(PublishRecordTests, FacebookRouteSamplesAtMost150PointsAndKeepsBothEnds)
{
    DAO::sharedObject()->setMapShare(true);
    // At the limit, one above it and far above it: 150 points pass unthinned, and the other two
    // counts must come down to 150.
    for (int count : {150, 151, 400}) {
        SCOPED_TRACE(count);
        std::vector<Point> points;
        for (int i = 0; i < count; ++i)
            points.push_back({50 + i * 0.0001, 10, 0, 1700000000.0 + i});
        const std::string url = FacebookWorker::trainingObjectUrl(fullLog(storeWorkout(100, 600, Stamp, {points})));
        // The text &route= has 7 characters, so the cut starts at the first coordinate.
        const size_t from = url.find("&route=") + 7, to = url.find("&endpoint=");
        const std::string route = url.substr(from, to - from);
        // The last point is written twice, so the number of semicolons equals the number of
        // sampled points: a;b;c;c has three.
        const size_t sampled = static_cast<size_t>(std::count(route.begin(), route.end(), ';'));
        EXPECT_EQ(sampled, count <= 150 ? static_cast<size_t>(count) : 150u);
        char last[64];
        // Builds the true last point in the address's own format. For 400 points its latitude is
        // 50.0399, which thinning by a fixed step could easily miss.
        std::snprintf(last, sizeof last, "%f_%f_%f", 50 + (count - 1) * 0.0001, 10.0, 0.0);
        EXPECT_EQ(route.substr(route.rfind(';') + 1), last);
        // Start and end are checked next to each other in one search, which also fixes their order
        // in the address.
        EXPECT_NE(url.find(std::string("&endpoint=") + last + "&startpoint=50.000000_10.000000_0.000000"),
                  std::string::npos);
    }
}

} // namespace
} // namespace sharetest
