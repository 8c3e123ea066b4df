/*
 * Draws a recorded track as a plain map: a ground colour, the route in running and walking
 * colours, start and finish marks, a scale bar and a north arrow. draw() paints onto the caller's
 * cairo context, while stillPicture() paints onto a surface of its own and encodes it as a PNG.
 * Both take their rectangle from boxOf() and hand it to drawInBox(), so the two look alike. There,
 * fit() turns the points into a Projection, which places the route and both marks and gives the
 * scale bar its scale. Nothing is kept between calls; each works from the MapState passed in.
 */
#include "desktop/host/MapOverlay.h"

#include "stage/Font.h"
#include "stage/FontCache.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

// A PNG of a cairo picture, written for speed: the app decodes it at once and
// keeps only the pixels, so a small file is worth nothing here. The colours come
// out exactly as cairo's own writer gives them.
std::vector<uint8_t> quickPng(cairo_surface_t* surface)
{
    // Cairo may still hold drawing back; the flush makes the pixels read below complete.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An image surface that failed has no data pointer. The destroy call accepts null pointers, so
    // one exit serves each of these failures.
    if (!data || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng reports an error by jumping back here. Both vectors are built before this point, so
    // the jump skips no destructor of theirs, and a half-written file is dropped for an empty
    // answer.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep bytes, png_size_t length) {
            auto* to = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            to->insert(to->end(), bytes, bytes + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Stored, not squeezed: the bytes live only until the app has read them.
    png_set_compression_level(png, 0);
    // With one filter named, libpng does not try several on each row to choose between them.
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Cairo's pixels are whole words in the machine's byte order with alpha on top, so
        // channels are taken by shifting, not by byte position.
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[x];
            const uint32_t a = p >> 24;
            uint8_t* to = row.data() + static_cast<size_t>(x) * 4;
            // Opaque pixels (nearly all of a map) need no division.
            auto straight = [a](uint32_t c) {
                // Cairo stores colours multiplied by alpha and PNG wants them plain. Half of alpha
                // is added to round: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
                // premultiplied colour is at most its alpha, so the result stays within 255.
                return static_cast<uint8_t>(a == 255 ? c : a ? (c * 255 + a / 2) / a : 0);
            };
            to[0] = straight((p >> 16) & 0xff);
            to[1] = straight((p >> 8) & 0xff);
            to[2] = straight(p & 0xff);
            to[3] = static_cast<uint8_t>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

constexpr double EarthRadius = 6371008.8; // mean radius, metres
constexpr double Pi = 3.14159265358979323846;
constexpr double MetresPerMile = 1609.344;
constexpr double MetresPerFoot = 0.3048;

struct Rgb {
    double r, g, b;
};
const Rgb Ground{0.89, 0.91, 0.86};
const Rgb Running{0.86, 0.18, 0.16};
const Rgb Walking{0.15, 0.62, 0.28};
const Rgb Ink{0.15, 0.17, 0.2};

// Kinds 1 and 4 take the running colour; any other value is drawn as walking.
bool isRunning(int kind) { return kind == 1 || kind == 4; }

void setColour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The app's own font file, as the stage draws its labels; false without one.
bool useFont(cairo_t* cr, double size)
{
    stage::Font* font = stage::FontCache::getInstance()->fontForFile("fonts/Arial.ttf");
    if (!font || !font->cairoFace())
        return false;
    cairo_set_font_face(cr, font->cairoFace());
    cairo_set_font_size(cr, size);
    return true;
}

// A rectangle in pixels, y growing downwards. boxOf() can give a width or height of zero or less,
// so its callers check before drawing.
struct Box {
    double x, y, w, h;
};

void drawScaleBar(cairo_t* cr, const Box& box, double pixelsPerMetre, bool metric, double unit)
{
    // The bar may take up to 30% of the box. scaleLength() rounds that down to a neat length, and
    // its metres are turned back into pixels so that bar and label agree.
    const auto [metres, text] = MapOverlay::scaleLength(box.w * 0.3 / pixelsPerMetre, metric);
    const double length = metres * pixelsPerMetre;
    const double x = box.x + unit * 2, y = box.y + box.h - unit * 2;
    cairo_set_line_width(cr, std::max(1.0, unit * 0.4));
    setColour(cr, Ink);
    cairo_move_to(cr, x, y - unit);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + length, y);
    cairo_line_to(cr, x + length, y - unit);
    cairo_stroke(cr);
    // Never below what reads on a small phone.
    if (!useFont(cr, std::max(11.0, unit * 2.2)))
        return;
    cairo_move_to(cr, x + unit * 0.5, y - unit * 1.3);
    cairo_show_text(cr, text.c_str());
}

void drawNorth(cairo_t* cr, const Box& box, double unit)
{
    const double cx = box.x + box.w - unit * 3, top = box.y + unit * 1.5;
    setColour(cr, Ink);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + unit, top + unit * 3);
    cairo_line_to(cr, cx, top + unit * 2.3);
    cairo_line_to(cr, cx - unit, top + unit * 3);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (!useFont(cr, std::max(10.0, unit * 2)))
        return;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "N", &extents);
    // The bearing is taken off so that the letter's ink, not its origin, is centred under the
    // arrow. The baseline lies a letter's height lower, which leaves 0.4 unit between arrow and
    // letter.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, top + unit * 3 + extents.height + unit * 0.4);
    cairo_show_text(cr, "N");
}

void drawMark(cairo_t* cr, double x, double y, double radius, Rgb fill)
{
    cairo_arc(cr, x, y, radius, 0, 2 * Pi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    // The preserved circle must go first: kept in the path, it would be filled again with the
    // mark's colour and the white rim would vanish.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius * 0.7, 0, 2 * Pi);
    setColour(cr, fill);
    cairo_fill(cr);
}

// The map itself in box, clipped to it.
void drawInBox(cairo_t* cr, const Box& box, const GpsUtilsHost::MapState& state, bool metric)
{
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    setColour(cr, Ground);
    cairo_paint(cr);
    // The core's size value is the line size of its screen class.
    const double unit = std::max(3.0, state.size / 4.0);
    const double margin = unit * 5;
    const auto projection = MapOverlay::fit(state.points, box.w, box.h, margin);
    // Without points there is no projection, and only the ground and the north arrow are drawn.
    if (projection) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, unit);
        // One path a run of points of the same group, so a long track is few strokes.
        size_t i = 0;
        const auto& points = state.points;
        while (i + 1 < points.size()) {
            // A segment takes the kind of the point it ends at, so the first point's own kind
            // colours nothing.
            const bool running = isRunning(points[i + 1].exerciseType);
            double x, y;
            projection->project(points[i].latitude, points[i].longitude, x, y);
            cairo_move_to(cr, box.x + x, box.y + y);
            size_t j = i + 1;
            for (; j < points.size() && isRunning(points[j].exerciseType) == running; ++j) {
                projection->project(points[j].latitude, points[j].longitude, x, y);
                cairo_line_to(cr, box.x + x, box.y + y);
            }
            setColour(cr, running ? Running : Walking);
            cairo_stroke(cr);
            // The next run starts at the last point of this one, which leaves no gap where the
            // colour changes. With kinds 2, 1, 1, 2 the first run joins points 0 to 2 as running
            // and the second joins 2 to 3 as walking. The inner loop accepts at least one point,
            // so i moves on each time.
            i = j - 1;
        }
        double sx, sy, fx, fy;
        projection->project(points.front().latitude, points.front().longitude, sx, sy);
        projection->project(points.back().latitude, points.back().longitude, fx, fy);
        drawMark(cr, box.x + fx, box.y + fy, unit * 1.6, Ink);
        // Drawn after the finish, so on a route that ends where it began the start mark is the one
        // seen.
        drawMark(cr, box.x + sx, box.y + sy, unit * 1.6, Walking);
        drawScaleBar(cr, box, projection->pixelsPerMetre, metric, unit);
    }
    drawNorth(cr, box, unit);
    cairo_restore(cr);
}

// The rectangle asked for, cut to the frame: a frame narrower than the design area
// puts part of it off screen, and a view cannot draw there.
Box boxOf(int width, int height, const GpsUtilsHost::MapState& state)
{
    // The shift moves the whole rectangle up, both of its edges.
    const double top = state.top - state.shift;
    const double bottom = state.bottom + state.shift;
    const double x0 = std::max(0.0, state.left), y0 = std::max(0.0, top);
    // Right and bottom are distances from the frame's far edges, and negative ones are cut at the
    // frame. In a frame 800 high, top 100, bottom 200 and shift 10 give 90 to 590: still 500 high,
    // moved up by 10.
    const double x1 = std::min<double>(width, width - state.right), y1 = std::min<double>(height, height - bottom);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

double MapOverlay::Projection::unwrap(double lon) const
{
    // fmod leaves a value between -360 and 360, so one turn added or taken away is enough to bring
    // it within half a turn of unwrapFrom.
    double d = std::fmod(lon - unwrapFrom, 360.0);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return unwrapFrom + d;
}

void MapOverlay::Projection::project(double lat, double lon, double& x, double& y) const
{
    x = centreX + (unwrap(lon) - originLon) * metresPerDegreeLon * pixelsPerMetre;
    // Latitude grows northwards but pixel rows grow downwards, hence the minus.
    y = centreY - (lat - originLat) * metresPerDegreeLat * pixelsPerMetre;
}

std::optional<MapOverlay::Projection> MapOverlay::fit(const std::vector<GpsUtilsHost::MapPoint>& points, double width,
                                                      double height, double margin)
{
    if (points.empty() || width <= 0 || height <= 0)
        return std::nullopt;
    Projection p;
    p.unwrapFrom = points.front().longitude;
    double minLat = 90, maxLat = -90, minLon = 1e9, maxLon = -1e9;
    // Each point unwrapped against the one before, so a track may also go round.
    double previous = p.unwrapFrom;
    for (const auto& point : points) {
        Projection step;
        step.unwrapFrom = previous;
        // Across the date line, 179.5 followed by -179.5 becomes 179.5 and 180.5: one degree
        // apart, not 359.
        const double lon = step.unwrap(point.longitude);
        previous = lon;
        minLat = std::min(minLat, point.latitude);
        maxLat = std::max(maxLat, point.latitude);
        minLon = std::min(minLon, lon);
        maxLon = std::max(maxLon, lon);
    }
    p.originLat = (minLat + maxLat) / 2;
    p.originLon = (minLon + maxLon) / 2;
    // project() must unwrap around the middle from here on, so that its longitudes match originLon
    // even when that lies beyond 180.
    p.unwrapFrom = p.originLon;
    p.metresPerDegreeLat = EarthRadius * Pi / 180;
    // Meridians close up towards the poles: at 60 degrees a degree of longitude is half as long as
    // one of latitude. One factor, taken at the middle latitude, serves the whole track.
    p.metresPerDegreeLon = p.metresPerDegreeLat * std::cos(p.originLat * Pi / 180);
    const double spanX = std::max((maxLon - minLon) * p.metresPerDegreeLon, 0.0);
    const double spanY = std::max((maxLat - minLat) * p.metresPerDegreeLat, 0.0);
    // A margin wider than the box would leave nothing or less to divide by, so at least one pixel
    // is kept.
    const double availableW = std::max(width - 2 * margin, 1.0), availableH = std::max(height - 2 * margin, 1.0);
    // Metres per pixel, the largest need winning so that both directions fit: 2000 m over 200
    // pixels needs 10, 600 m over 100 needs 6, so 10 is used. MinimumSpan limits the zoom for a
    // single point or a very short track.
    const double span
        = std::max({spanX / availableW, spanY / availableH, MinimumSpan / std::min(availableW, availableH)});
    p.pixelsPerMetre = 1.0 / span;
    p.centreX = width / 2;
    p.centreY = height / 2;
    return p;
}

std::pair<double, std::string> MapOverlay::scaleLength(double maxMetres, bool metric)
{
    // 1, 2 or 5 times a power of ten, in metres and kilometres or feet and miles.
    auto round = [](double limit) {
        // Written this way round, the test also turns away NaN, before the logarithm.
        if (!(limit > 0))
            return 0.0;
        // For a limit of 730 the power is 100, and 5 times that is the first step to fit, giving
        // 500.
        const double power = std::pow(10.0, std::floor(std::log10(limit)));
        for (double step : {5.0, 2.0, 1.0})
            if (step * power <= limit)
                return step * power;
        return power;
    };
    char text[32];
    if (metric) {
        const double metres = round(maxMetres);
        if (metres >= 1000)
            std::snprintf(text, sizeof text, "%g km", metres / 1000);
        else
            std::snprintf(text, sizeof text, "%g m", metres);
        return {metres, text};
    }
    // Under a tenth of a mile the label changes to feet: 100 m is about 328 ft, rounded down to
    // 200 ft, and 60.96 m is returned for the bar.
    if (maxMetres >= MetresPerMile * 0.1) {
        const double miles = round(maxMetres / MetresPerMile);
        std::snprintf(text, sizeof text, "%g mi", miles);
        return {miles * MetresPerMile, text};
    }
    const double feet = round(maxMetres / MetresPerFoot);
    std::snprintf(text, sizeof text, "%g ft", feet);
    return {feet * MetresPerFoot, text};
}

void MapOverlay::draw(cairo_t* cr, int width, int height, const GpsUtilsHost::MapState& state, bool metric)
{
    if (!state.shown || !state.visible)
        return;
    const Box box = boxOf(width, height, state);
    if (box.w <= 0 || box.h <= 0)
        return;
    drawInBox(cr, box, state, metric);
}

std::vector<uint8_t> MapOverlay::stillPicture(int frameWidth, int frameHeight, const GpsUtilsHost::MapState& state,
                                              bool metric)
{
    std::vector<uint8_t> png;
    const Box box = boxOf(frameWidth, frameHeight, state);
    // A side under one pixel would become zero in the whole-pixel surface below. Unlike draw(),
    // this asks only for shown, not for visible.
    if (!state.shown || box.w < 1 || box.h < 1)
        return png;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(box.w), int(box.h));
    cairo_t* cr = cairo_create(surface);
    // The picture is the size of the map's box, not of the frame, so drawing starts at its own
    // corner. Rounding down matches the surface: a box 330.7 wide is drawn 330 wide.
    drawInBox(cr, {0, 0, std::floor(box.w), std::floor(box.h)}, state, metric);
    cairo_destroy(cr);
    png = quickPng(surface);
    cairo_surface_destroy(surface);
    return png;
}

} // namespace desktop
