/*
 * Checks the numbers behind the map overlay without drawing anything. A track and a box with a
 * margin are fitted to a projection, points are put through it again, and the pixels are compared
 * with the box; the scale bar is checked by its text alone.
 */
#include "desktop/host/MapOverlay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using desktop::GpsUtilsHost;
using desktop::MapOverlay;

TEST(MapProjection, TrackOverTheAntimeridianStaysOnePieceAndFits)
{
    // About 1.1 km east across 180 degrees at 65 degrees north.
    std::vector<GpsUtilsHost::MapPoint> track = {{65, 179.99, 0, 4}, {65, 179.995, 0, 4}, {65, -179.995, 0, 4},
                                                 {65, -179.99, 0, 4}};
    // The box is 480 wide with a margin of 20, so x has to stay between 20 and 460. From 179.995
    // to -179.995 is a step of 0.01 degrees east, not 359.99 back west.
    const auto p = MapOverlay::fit(track, 480, 273, 20);
    ASSERT_TRUE(p);
    double previousX = -1;
    for (const auto& point : track) {
        double x, y;
        p->project(point.latitude, point.longitude, x, y);
        EXPECT_GT(x, previousX) << "east is always to the right";
        EXPECT_GE(x, 20 - 1e-6);
        EXPECT_LE(x, 460 + 1e-6);
        // All points share one latitude, so the track lies at half the height, 136.5.
        EXPECT_NEAR(y, 273 / 2.0, 1e-6);
        previousX = x;
    }
    // The widest side fills the box less its margins.
    double first, last, y;
    p->project(65, 179.99, first, y);
    p->project(65, -179.99, last, y);
    EXPECT_NEAR(last - first, 440, 1e-6);
}

TEST(MapProjection, EqualScaleOnBothAxesAtTheTracksLatitude)
{
    // A square of 0.01 degrees of latitude by as many metres of longitude at 60 N.
    const double lat = 60, dLat = 0.01, dLon = 0.01 / std::cos(lat * M_PI / 180);
    // The cosine of 60 degrees is 0.5, so dLon is 0.02 degrees, about as many metres as 0.01
    // degrees of latitude. Two opposite corners are enough to span the square.
    std::vector<GpsUtilsHost::MapPoint> square = {{lat, 10, 0, 2}, {lat + dLat, 10 + dLon, 0, 2}};
    const auto p = MapOverlay::fit(square, 400, 400, 0);
    ASSERT_TRUE(p);
    double x0, y0, x1, y1;
    p->project(lat, 10, x0, y0);
    p->project(lat + dLat, 10 + dLon, x1, y1);
    EXPECT_NEAR(x1 - x0, y0 - y1, 400 * 0.01); // north up: y grows downwards
}

TEST(MapProjection, SinglePointIsCentredWithAMinimumSpan)
{
    const auto p = MapOverlay::fit({{48.1, 11.5, 0, 1}}, 300, 200, 10);
    ASSERT_TRUE(p);
    double x, y;
    p->project(48.1, 11.5, x, y);
    EXPECT_NEAR(x, 150, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
    // One point has no extent, so the minimum span sets the scale. It has to fit the shorter side:
    // 200 less two margins of 10 is 180 pixels.
    EXPECT_NEAR(p->pixelsPerMetre, 180 / MapOverlay::MinimumSpan, 1e-9);
    EXPECT_FALSE(MapOverlay::fit({}, 300, 200, 10));
}

TEST(MapScaleBar, RoundLengthsInEachUnit)
{
    // The limit is in metres for both unit systems, and the bar is a round length that fits in it:
    // 140 m is about 459 ft and gives 200 ft, 4000 m is about 2.49 miles and gives 2 mi.
    struct Case {
        double max;
        bool metric;
        const char* text;
    } cases[] = {
        {130, true, "100 m"}, {260, true, "200 m"}, {6000, true, "5 km"},
        {140, false, "200 ft"}, {1000, false, "0.5 mi"}, {4000, false, "2 mi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapOverlay::scaleLength(c.max, c.metric).second, c.text) << c.max;
}

} // namespace
