/*
 * Checks how a track is fitted into a rectangle, how the scale bar picks its length, and where the
 * map is drawn. The projection tests call fit and project directly, while the drawing tests paint
 * onto a Cairo surface and read the alpha of single pixels. Two tests drive the shared
 * GpsUtilsHost through the registry with the method signatures of the host calls. They reset it
 * before and after, because its state would otherwise reach the next test.
 */
#include "desktop/host/MapOverlay.h"
#include "host/Registry.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using desktop::GpsUtilsHost;
using desktop::MapOverlay;

// The longitude jumps from 179.995 to -179.995 here. Taken as plain numbers, the points would lie
// almost 360 degrees apart, so the fit has to treat the second as 180.005.
TEST(MapProjection, TrackOverTheAntimeridianStaysOnePieceAndFits)
{
    // About 1.1 km east across 180 degrees at 65 degrees north.
    std::vector<GpsUtilsHost::MapPoint> track
        = {{65, 179.99, 0, 4}, {65, 179.995, 0, 4}, {65, -179.995, 0, 4}, {65, -179.99, 0, 4}};
    // A box of 480 by 273 with a margin of 20 leaves x from 20 to 460, which is the width of 440
    // expected below. All points share one latitude, so y is the middle, 136.5.
    const auto p = MapOverlay::fit(track, 480, 273, 20);
    ASSERT_TRUE(p);
    // Lies left of any x the box allows, so the first point passes the comparison too.
    double previousX = -1;
    for (const auto& point : track) {
        double x, y;
        p->project(point.latitude, point.longitude, x, y);
        EXPECT_GT(x, previousX) << "east is always to the right";
        EXPECT_GE(x, 20 - 1e-6);
        EXPECT_LE(x, 460 + 1e-6);
        EXPECT_NEAR(y, 273 / 2.0, 1e-6);
        previousX = x;
    }
    // The widest side fills the box less its margins.
    double first, last, y;
    p->project(65, 179.99, first, y);
    p->project(65, -179.99, last, y);
    EXPECT_NEAR(last - first, 440, 1e-6);
}

// At 60 degrees the cosine is 0.5, so 0.02 degrees of longitude cover as many metres as 0.01 of
// latitude. Both sides must come out equal to within 4 pixels.
TEST(MapProjection, EqualScaleOnBothAxesAtTheTracksLatitude)
{
    // A square of 0.01 degrees of latitude by as many metres of longitude at 60 N.
    const double lat = 60, dLat = 0.01, dLon = 0.01 / std::cos(lat * M_PI / 180);
    std::vector<GpsUtilsHost::MapPoint> square = {{lat, 10, 0, 2}, {lat + dLat, 10 + dLon, 0, 2}};
    const auto p = MapOverlay::fit(square, 400, 400, 0);
    ASSERT_TRUE(p);
    double x0, y0, x1, y1;
    p->project(lat, 10, x0, y0);
    p->project(lat + dLat, 10 + dLon, x1, y1);
    EXPECT_NEAR(x1 - x0, y0 - y1, 400 * 0.01); // north up: y grows downwards
}

// One point has no extent to scale by, so MinimumSpan takes its place. It is fitted to the shorter
// side: 200 less two margins of 10 gives 180 pixels. Without points there is no projection at all.
TEST(MapProjection, SinglePointIsCentredWithAMinimumSpan)
{
    const auto p = MapOverlay::fit({{48.1, 11.5, 0, 1}}, 300, 200, 10);
    ASSERT_TRUE(p);
    double x, y;
    p->project(48.1, 11.5, x, y);
    EXPECT_NEAR(x, 150, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
    EXPECT_NEAR(p->pixelsPerMetre, 180 / MapOverlay::MinimumSpan, 1e-9);
    EXPECT_FALSE(MapOverlay::fit({}, 300, 200, 10));
}

TEST(MapScaleBar, RoundLengthsInEachUnit)
{
    struct Case {
        double max;
        bool metric;
        const char* text;
    } cases[] = {
        {130, true, "100 m"},   {260, true, "200 m"},    {6000, true, "5 km"},
        {140, false, "200 ft"}, {1000, false, "0.5 mi"}, {4000, false, "2 mi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapOverlay::scaleLength(c.max, c.metric).second, c.text) << c.max;
}

} // namespace

namespace {

// The bottom value counts from the lower edge of the frame: at a height of 800 it puts the map's
// end at 800 - 440 = 360. The map then covers 87 to 360, a height of 273.
GpsUtilsHost::MapState shownMap()
{
    GpsUtilsHost::MapState state;
    state.shown = true;
    state.top = 87;
    state.bottom = 440;
    state.left = 0;
    state.right = 0;
    state.size = 20;
    state.points = {{52.52, 13.40, 0, 4}, {52.523, 13.404, 0, 4}, {52.521, 13.407, 0, 2}};
    return state;
}

// Alpha of a pixel of an ARGB32 surface.
int alphaAt(cairo_surface_t* surface, int x, int y)
{
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    // The stride is in bytes and may include padding, so the row is found on the byte pointer and
    // only then read as 32-bit pixels.
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

TEST(MapOverlayDrawing, OnlyInsideItsRectangleAndOnlyWhileShownAndVisible)
{
    struct Case {
        bool shown, visible, drawn;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        // A new image surface starts fully transparent, so an alpha of 0 means that nothing was
        // drawn at that pixel.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 800);
        cairo_t* cr = cairo_create(surface);
        GpsUtilsHost::MapState state = shownMap();
        state.shown = c.shown;
        state.visible = c.visible;
        MapOverlay::draw(cr, 480, 800, state, true);
        cairo_destroy(cr);
        EXPECT_EQ(alphaAt(surface, 5, 90), c.drawn ? 255 : 0) << "inside, top left";
        EXPECT_EQ(alphaAt(surface, 470, 355), c.drawn ? 255 : 0) << "inside, bottom right";
        EXPECT_EQ(alphaAt(surface, 240, 86), 0) << "above";
        EXPECT_EQ(alphaAt(surface, 240, 361), 0) << "below";
        cairo_surface_destroy(surface);
    }
}

TEST(MapOverlayDrawing, ShiftsMoveTheMapByTheirPixelsFromWhereItIs)
{
    auto registry = host::Registry::create();
    auto& gps = GpsUtilsHost::shared();
    gps.reset();
    gps.registerIn(*registry);
    const char* map = GpsUtilsHost::HostClass;
    // The arguments must match the signature in number and order: four doubles, three ints and a
    // boolean.
    registry->callStatic(map, "loadMap", "(DDDDIIIZ)V", {87.0, 440.0, 0.0, 0.0, 480, 273, 20, true});
    // The rectangle is 87..360; each case is a shift and where its top and bottom edges then are.
    const struct {
        int by;
        int top, bottom;
    } steps[] = {{50, 37, 310}, {-50, 87, 360}, {30, 57, 330}, {30, 27, 300}, {-60, 87, 360}};
    // Shifts add up and a positive one moves the map upwards. The sums are 50, 0, 30, 60 and 0, so
    // the top edge lies at 87 less the sum: 37, 87, 57, 27 and 87.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.by);
        registry->callStatic(map, "shiftMapPixels", "(I)V", {step.by});
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 800);
        cairo_t* cr = cairo_create(surface);
        MapOverlay::draw(cr, 480, 800, gps.map(), true);
        cairo_destroy(cr);
        // The pixels probed lie a little to either side of each edge, so the edge row itself is
        // not tested.
        EXPECT_EQ(alphaAt(surface, 240, step.top - 1), 0) << "above";
        EXPECT_EQ(alphaAt(surface, 5, step.top + 1), 255) << "top";
        EXPECT_EQ(alphaAt(surface, 470, step.bottom - 2), 255) << "bottom";
        EXPECT_EQ(alphaAt(surface, 240, step.bottom + 1), 0) << "below";
        cairo_surface_destroy(surface);
    }
    // A map loaded anew sits where it is asked for.
    registry->callStatic(map, "shiftMapPixels", "(I)V", {300});
    registry->callStatic(map, "loadMap", "(DDDDIIIZ)V", {87.0, 440.0, 0.0, 0.0, 480, 273, 20, true});
    EXPECT_EQ(gps.map().shift, 0);
    gps.reset();
}

TEST(MapOverlayDrawing, StillPictureIsThePngOfTheRectangle)
{
    const std::vector<uint8_t> png = MapOverlay::stillPicture(480, 800, shownMap(), false);
    // A PNG starts with an 8-byte signature, then the length and type of the first chunk with 4
    // bytes each. Width and height follow at 16 and 20, so the file must be longer than 24 bytes.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    EXPECT_EQ(be32(16), 480); // IHDR width
    EXPECT_EQ(be32(20), 273); // and height
    GpsUtilsHost::MapState hidden = shownMap();
    hidden.shown = false;
    EXPECT_TRUE(MapOverlay::stillPicture(480, 800, hidden, true).empty());
}

TEST(MapOverlayDrawing, EveryChangeOfTheMapMovesItsRevision)
{
    auto registry = host::Registry::create();
    auto& gps = GpsUtilsHost::shared();
    gps.reset();
    gps.registerIn(*registry);
    int heard = 0;
    gps.setMapChangedListener([&] { ++heard; });
    // Read after the reset and the registration, so only the five calls below count. Removing
    // points counts as a change even though none had been added.
    const uint64_t start = gps.mapRevision();
    const char* map = GpsUtilsHost::HostClass;
    registry->callStatic(GpsUtilsHost::PointsHostClass, "removePointsArray", "()V", {});
    registry->callStatic(map, "loadMap", "(DDDDIIIZ)V", {87.0, 440.0, 0.0, 0.0, 480, 273, 20, false});
    registry->callStatic(map, "setMapVisible", "(Z)V", {false});
    registry->callStatic(map, "shiftMapPixels", "(I)V", {-40});
    registry->callStatic(map, "hideMap", "()V", {});
    EXPECT_EQ(gps.mapRevision() - start, 5u);
    EXPECT_EQ(heard, 5);
    // The listener holds a local variable by reference, and the shared object outlives this test.
    // It is removed before the reset, so nothing can call it afterwards.
    gps.setMapChangedListener(nullptr);
    gps.reset();
}

} // namespace
