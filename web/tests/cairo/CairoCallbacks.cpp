// The cairo drawing that calls cairo's internal callbacks through pointers:
// filled arcs and curves (the spline flattener), dashed curves (the dashed
// stroker, in both its polygon and its trapezoid forms) and the ink extents of a
// recording (the null surface under the analysis surface). Built for
// WebAssembly without function pointer cast emulation, a wrong callback type
// traps here. Prints one line per case and exits non-zero on a wrong result.

#include <cairo.h>

#include <cstdio>
#include <cstdint>

namespace {

constexpr int kSize = 64;

uint32_t pixel(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

int painted(cairo_surface_t* surface)
{
    int count = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            count += (pixel(surface, x, y) >> 24) != 0;
    return count;
}

struct Case {
    const char* name;
    void (*draw)(cairo_t*);
    // A filled shape's centre must be painted; a dashed line must leave gaps.
    int minPainted;
    int maxPainted;
};

void filledArc(cairo_t* cr)
{
    cairo_arc(cr, 32, 32, 20, 0, 6.283185307179586);
    cairo_fill(cr);
}

void filledCurve(cairo_t* cr)
{
    cairo_move_to(cr, 8, 56);
    cairo_curve_to(cr, 8, 0, 56, 0, 56, 56);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void dashedCurve(cairo_t* cr)
{
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 4, 60);
    cairo_curve_to(cr, 4, 4, 60, 4, 60, 60);
    cairo_stroke(cr);
}

void dashedCurveAntialiasNone(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    dashedCurve(cr);
}

void dashedArcRoundCaps(cairo_t* cr)
{
    const double dashes[] = {6, 3};
    cairo_set_dash(cr, dashes, 2, 1);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 32, 32, 24, 0, 3.141592653589793);
    cairo_stroke(cr);
}

void clippedArc(cairo_t* cr)
{
    cairo_arc(cr, 32, 32, 28, 0, 6.283185307179586);
    cairo_clip(cr);
    cairo_paint(cr);
}

void hitTestedArc(cairo_t* cr)
{
    cairo_arc(cr, 32, 32, 20, 0, 6.283185307179586);
    if (cairo_in_fill(cr, 32, 32) && !cairo_in_fill(cr, 2, 2))
        cairo_fill(cr);
    cairo_new_path(cr);
}

void flattenedCurve(cairo_t* cr)
{
    cairo_move_to(cr, 8, 56);
    cairo_curve_to(cr, 8, 0, 56, 0, 56, 56);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, flat);
    cairo_path_destroy(flat);
    cairo_close_path(cr);
    cairo_fill(cr);
}

const Case kCases[] = {
    {"filled arc", filledArc, 1000, kSize* kSize},
    {"filled curve", filledCurve, 1000, kSize* kSize},
    {"dashed curve", dashedCurve, 100, 1500},
    {"dashed curve, no antialias", dashedCurveAntialiasNone, 100, 1500},
    {"dashed arc, round caps", dashedArcRoundCaps, 100, 1500},
    {"clipped arc", clippedArc, 2000, kSize* kSize},
    {"hit-tested arc", hitTestedArc, 1000, kSize* kSize},
    {"flattened curve", flattenedCurve, 1000, kSize* kSize},
};

bool drawCase(const Case& c)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    c.draw(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    const int count = painted(surface);
    cairo_surface_destroy(surface);
    const bool inRange = count >= c.minPainted && count <= c.maxPainted;
    std::printf("%s: %d pixels painted%s\n", c.name, count, ok && inRange ? "" : " (wrong)");
    return ok && inRange;
}

// The ink extents of a recording replay it onto the analysis surface over the
// null surface: its paint, mask, stroke, fill and glyph entries.
bool recordingExtents()
{
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 10, 10, 20, 20);
    cairo_fill(cr);
    cairo_move_to(cr, 10, 50);
    cairo_curve_to(cr, 20, 40, 30, 60, 40, 50);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 5, 5);
    cairo_clip(cr);
    cairo_paint(cr);
    cairo_mask(cr, cairo_get_source(cr));
    cairo_restore(cr);
    cairo_move_to(cr, 5, 70);
    cairo_show_text(cr, "ink");
    cairo_destroy(cr);
    double x = 0, y = 0, width = 0, height = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
    // The clip's corner to the far side of the stroke and below the text's baseline.
    const bool ok = cairo_surface_status(recording) == CAIRO_STATUS_SUCCESS && x == 0 && y == 0 && width >= 40
                    && width < 50 && height >= 69 && height < 80;
    cairo_surface_destroy(recording);
    std::printf("recording ink extents: %.0f,%.0f %.0fx%.0f%s\n", x, y, width, height, ok ? "" : " (wrong)");
    return ok;
}

} // namespace

int main()
{
    bool ok = true;
    for (const Case& c : kCases)
        ok = drawCase(c) && ok;
    ok = recordingExtents() && ok;
    std::printf("%s\n", ok ? "all drawn" : "some drawn wrong");
    return ok ? 0 : 1;
}
