/*
 * Adds paths, gradients, blurred shadows and text to a caller's cairo context. Path helpers append
 * to the current path and gradient helpers replace the current source, leaving the caller to fill
 * or stroke. For shadows, maskOf renders the shape into an 8-bit mask under the canvas's matrix,
 * blurA8 softens it in pixels, and the colour is painted through it with the matrix reset. Fonts
 * owns the FreeType library and the faces that selectFont puts on the context before text is
 * measured or outlined.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius above half the shorter side is cut down: 40 on a 46 x 28 box becomes 14, giving
    // semicircular ends.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to an earlier current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, Color c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void verticalGradient(cairo_t* cr, double y0, double y1, Color c0, Color c1, double a0, double a1)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, a1);
    // The context takes its own reference, so the pattern can be released next. Its coordinates
    // are fixed by the matrix in force at this call.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void verticalGradient3(cairo_t* cr, double y0, double y1, Color c0, Color c1, Color c2)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c1.r, c1.g, c1.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c2.r, c2.g, c2.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double r0, double r1, Color c0, Color c1, double a0, double a1)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, a1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

namespace {

// One horizontal box-blur pass over every row of an 8-bit plane.
void blurRows(uint8_t* data, int width, int height, int stride, int radius, std::vector<uint8_t>& line)
{
    line.resize(static_cast<size_t>(width));
    const int span = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
        // The window still needs the original values after row[x] is overwritten, hence the copy.
        std::copy(row, row + width, line.begin());
        int sum = 0;
        // Pixels outside the row count as 0 while the divisor stays the full span, so edges fade.
        // With radius 1, the row 30 60 90 0 becomes 30 60 50 30: each step drops the pixel leaving
        // the window and adds the one entering.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < width) ? line[static_cast<size_t>(i)] : 0;
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<uint8_t>(sum / span);
            const int out = x - radius;
            const int in = x + radius + 1;
            if (out >= 0)
                sum -= line[static_cast<size_t>(out)];
            if (in < width)
                sum += line[static_cast<size_t>(in)];
        }
    }
}

void transpose(const uint8_t* src, int width, int height, int srcStride, uint8_t* dst, int dstStride)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dst[static_cast<ptrdiff_t>(x) * dstStride + y] = src[static_cast<ptrdiff_t>(y) * srcStride + x];
}

// Three box passes each way: close enough to a Gaussian for soft shadows.
void blurA8(cairo_surface_t* surface, double radius)
{
    // Radius 4 gives r = 2 and a 5-pixel window, and three passes spread coverage by up to 6
    // pixels. Because of the minimum of 1, even a blur of 0 softens slightly.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2)));
    // cairo must finish pending drawing before the bytes are touched, and mark_dirty must tell it
    // of the change afterwards.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> line;
    for (int pass = 0; pass < 3; ++pass)
        blurRows(data, w, h, stride, r, line);
    std::vector<uint8_t> t(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Turning columns into rows lets blurRows do the vertical blur too.
    transpose(data, w, h, stride, t.data(), h);
    for (int pass = 0; pass < 3; ++pass)
        blurRows(t.data(), h, w, h, r, line);
    transpose(t.data(), h, w, h, data, stride);
    cairo_surface_mark_dirty(surface);
}

// The mask matches the target pixel for pixel, so the target must be an image surface. With
// inverse set, the mask starts full and the shape is cleared out of it. The caller destroys the
// result.
cairo_surface_t* maskOf(const Canvas& c, const std::function<void(cairo_t*)>& paint, bool inverse)
{
    cairo_surface_t* target = cairo_get_target(c.cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(c.cr, &matrix);
    if (inverse) {
        cairo_set_source_rgba(m, 0, 0, 0, 1);
        cairo_paint(m);
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
    } else {
        cairo_set_source_rgba(m, 0, 0, 0, 1);
    }
    cairo_set_matrix(m, &matrix);
    paint(m);
    cairo_destroy(m);
    return mask;
}

} // namespace

void shadow(const Canvas& c, const std::function<void(cairo_t*)>& path, double blur, double dx, double dy, Color color,
            double alpha, bool stroke, double lineWidth)
{
    shadowPaint(
        c,
        [&](cairo_t* m) {
            path(m);
            if (stroke) {
                cairo_set_line_width(m, lineWidth);
                cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(m);
            } else {
                cairo_fill(m);
            }
        },
        blur, dx, dy, color, alpha);
}

void shadowPaint(const Canvas& c, const std::function<void(cairo_t*)>& paint, double blur, double dx, double dy,
                 Color color, double alpha)
{
    cairo_surface_t* mask = maskOf(c, paint, false);
    // The mask is in device pixels, so the blur is converted from units: 4 units at 0.5 pixels per
    // unit is 2.
    blurA8(mask, blur * c.pixelsPerUnit);
    double ddx = dx, ddy = dy;
    cairo_user_to_device_distance(c.cr, &ddx, &ddy);
    cairo_save(c.cr);
    // Mask and offset are already in pixels; the old matrix would scale them twice.
    cairo_identity_matrix(c.cr);
    setColor(c.cr, color, alpha);
    cairo_mask_surface(c.cr, mask, ddx, ddy);
    cairo_restore(c.cr);
    cairo_surface_destroy(mask);
}

void innerShadow(const Canvas& c, const std::function<void(cairo_t*)>& path, double blur, double dy, double alpha)
{
    // This mask covers everything outside the shape. Shifting it down by dy slides that coverage
    // over the upper edge, and the clip below keeps it inside.
    cairo_surface_t* mask = maskOf(
        c,
        [&](cairo_t* m) {
            path(m);
            cairo_fill(m);
        },
        true);
    blurA8(mask, blur * c.pixelsPerUnit);
    double ddx = 0, ddy = dy;
    cairo_user_to_device_distance(c.cr, &ddx, &ddy);
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    path(c.cr);
    cairo_clip(c.cr);
    cairo_identity_matrix(c.cr);
    cairo_set_source_rgba(c.cr, 0, 0, 0, alpha);
    cairo_mask_surface(c.cr, mask, ddx, ddy);
    cairo_restore(c.cr);
    cairo_surface_destroy(mask);
}

void gloss(const Canvas& c, const std::function<void(cairo_t*)>& path, double top, double bottom, double alpha)
{
    cairo_save(c.cr);
    cairo_new_path(c.cr);
    path(c.cr);
    cairo_clip(c.cr);
    // Past bottom the gradient stays at alpha 0, so painting the whole clip tints just the part
    // above it.
    verticalGradient(c.cr, top, bottom, {1, 1, 1}, {1, 1, 1}, alpha, 0);
    cairo_paint(c.cr);
    cairo_restore(c.cr);
}

namespace {
const cairo_user_data_key_t kFaceKey{};
void releaseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }
} // namespace

Fonts::Fonts(const std::string& dir)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    library_ = lib;
    // The order must follow enum Face, because face() uses its value as the index. A file that
    // fails to load leaves a null entry and ok_ false, while the others are still tried.
    const char* files[4] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                            "LiberationSans-BoldItalic.ttf"};
    ok_ = true;
    for (int i = 0; i < 4; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, (dir + "/" + files[i]).c_str(), 0, &face) != 0) {
            ok_ = false;
            continue;
        }
        faces_[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        cairo_font_face_set_user_data(faces_[i], &kFaceKey, face, releaseFace);
    }
}

// Contexts that used these faces must be destroyed first: they hold references, and a face has to
// be released before its library.
Fonts::~Fonts()
{
    for (cairo_font_face_t* f : faces_)
        if (f)
            cairo_font_face_destroy(f);
    // cairo keeps scaled fonts in a cache; emptying it lets the faces go before
    // the library that made them.
    cairo_debug_reset_static_data();
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {
void selectFont(const Canvas& c, Face face, double size)
{
    cairo_set_font_face(c.cr, c.fonts->face(face));
    cairo_set_font_size(c.cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // With unhinted metrics, advances scale evenly, so text keeps its proportions across pixel
    // sizes.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(c.cr, o);
    cairo_font_options_destroy(o);
}
} // namespace

double textWidth(const Canvas& c, Face face, double size, const std::string& text)
{
    selectFont(c, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, text.c_str(), &e);
    return e.x_advance;
}

void textPath(const Canvas& c, Face face, double size, double x, double y, const std::string& text, double align)
{
    // Needed even for align 0, since textWidth also selects the font used below. Text 80 wide at x
    // = 100 with align 0.5 starts at 60.
    const double w = textWidth(c, face, size, text);
    cairo_move_to(c.cr, x - align * w, y);
    cairo_text_path(c.cr, text.c_str());
}

} // namespace art
