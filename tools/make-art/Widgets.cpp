/*
 * Paints shared picture parts straight onto the given cairo canvas, over whatever is there, so
 * backgrounds have to be drawn before buttons, panels and medals. Outlines that need a shadow or
 * gloss are passed to the drawing helpers as lambdas, which trace the same shape on the context
 * they are handed. The functions keep no state of their own, but some leave the context's source
 * colour and line width changed, so a caller sets its own before stroking. The header bar ends
 * with the fading separator line, and the medal works on a private scaled grid.
 */
#include "Widgets.h"

#include <cmath>
#include <string>

#include "Palette.h"

namespace art {

using namespace palette;

namespace looks {
// Only two colours are chosen per look. glassBody derives the pressed shades from both and the rim
// from the bottom one, so a new bottom colour changes the rim as well.
ButtonLook teal() { return {Color::rgb(52, 150, 174), Color::rgb(14, 74, 98)}; }
ButtonLook green() { return {Color::rgb(130, 224, 104), Color::rgb(34, 138, 56)}; }
ButtonLook red() { return {Color::rgb(250, 118, 100), Color::rgb(168, 36, 40)}; }
ButtonLook slate() { return {Color::rgb(84, 112, 128), Color::rgb(34, 54, 68)}; }
ButtonLook cyan() { return {Color::rgb(96, 212, 228), Color::rgb(18, 118, 150)}; }
ButtonLook facebook() { return {Color::rgb(104, 140, 214), Color::rgb(42, 72, 146)}; }
ButtonLook grey() { return {Color::rgb(120, 134, 142), Color::rgb(60, 72, 80)}; }
} // namespace looks

void glassBody(const Canvas& c, double x, double y, double w, double h, double r, ButtonLook look, bool pressed)
{
    cairo_t* cr = c.cr;
    // The body moves down 1.5 but keeps its height, so a picture needs that much room below the
    // unpressed button. The look is a copy, so the darkening stays in this call.
    if (pressed) {
        y += 1.5;
        look.top = look.top.darker(0.22);
        look.bottom = look.bottom.darker(0.22);
    }
    // Captures by reference, so the outline follows the shifted y and matches the fill below.
    auto body = [&](cairo_t* t) { roundedRect(t, x, y, w, h, r); };
    shadow(c, body, pressed ? 3 : 6, 0, pressed ? 1 : 3.5, kBlack, pressed ? 0.45 : 0.6);
    body(cr);
    verticalGradient(cr, y, y + h, look.top, look.bottom);
    cairo_fill(cr);
    if (pressed)
        innerShadow(c, body, 5, 2.5, 0.55);
    else
        gloss(c, body, y, y + h * 0.55, 0.28);
    // Rim: dark outside, a light line just inside the top edge.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r - 0.5);
    // The line is centred 0.5 inside the edge, so it reaches 1.1 inwards and only 0.1 outwards.
    cairo_set_line_width(cr, 1.2);
    setColor(cr, look.bottom.darker(0.55), 0.9);
    cairo_stroke(cr);
    cairo_save(cr);
    // Clipping to the outline that is then stroked leaves just the inner 0.6 of the line.
    // cairo_clip consumes the path, so it is traced twice, and only the restore lifts the clip.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    cairo_clip(cr);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    // The white fades to nothing at half height, which keeps the highlight off the lower rim.
    verticalGradient(cr, y, y + h * 0.5, kWhite, kWhite, pressed ? 0.12 : 0.45, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void groove(const Canvas& c, double x, double y, double w, double h, double r, double alpha)
{
    cairo_t* cr = c.cr;
    auto body = [&](cairo_t* t) { roundedRect(t, x, y, w, h, r); };
    body(cr);
    // The top is 0.15 more opaque than the bottom: the default alpha of 0.55 gives 0.70 down to
    // 0.55.
    verticalGradient(cr, y, y + h, kNightLow, kNightMid, alpha + 0.15, alpha);
    cairo_fill(cr);
    // Both values shrink with thin grooves so the shading does not fill them: h = 10 gives 8 and
    // 1.5, and from h = 20 on they stay at 8 and 3.
    innerShadow(c, body, std::min(h, 8.0), std::min(h * 0.15, 3.0), 0.75);
    // A light lip along the bottom edge.
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    // Alpha starts at 0 at mid-height, so although the whole outline is stroked, only its lower
    // half shows.
    verticalGradient(cr, y + h * 0.5, y + h, kCyan, kCyan, 0, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void panel(const Canvas& c, double x, double y, double w, double h, double r, double alpha)
{
    cairo_t* cr = c.cr;
    auto body = [&](cairo_t* t) { roundedRect(t, x, y, w, h, r); };
    shadow(c, body, 10, 0, 4, kBlack, 0.55);
    body(cr);
    verticalGradient(cr, y, y + h, kPanel.lighter(0.06), kPanelLow, alpha, alpha);
    cairo_fill(cr);
    // The gloss covers 40% of the height up to 80 units: 40 for a panel 100 high, 80 from 200 on.
    gloss(c, body, y, y + std::min(h * 0.4, 80.0), 0.08);
    // Inset by half the line width, so the rim stays inside the panel. Its opacity does not follow
    // alpha.
    roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    verticalGradient(cr, y, y + h, kCyan, kCyan, 0.55, 0.15);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void nightSky(const Canvas& c, unsigned seed, int stars, double starAlpha)
{
    cairo_t* cr = c.cr;
    // cairo_paint covers the whole canvas, so this base comes first and the two glows and the
    // stars are layered over it.
    verticalGradient3(cr, 0, c.h, kNightTop, kNightMid, kNightLow);
    cairo_paint(cr);
    // Light from above, as from a moonlit sky.
    radialGradient(cr, c.w * 0.5, -c.h * 0.1, 0, c.h * 0.75, kDeepTeal.lighter(0.1), kDeepTeal, 0.55, 0);
    cairo_paint(cr);
    radialGradient(cr, c.w * 0.9, c.h * 0.95, 0, c.w * 0.9, Color::rgb(20, 80, 96), kNightLow, 0.35, 0);
    cairo_paint(cr);
    Random rnd(seed);
    for (int i = 0; i < stars; ++i) {
        const double x = rnd.next() * c.w;
        // Multiplying two draws crowds the stars towards the top, and the 0.8 keeps the lowest
        // fifth empty. Each star takes five draws in all, so adding or removing one moves the
        // stars after it.
        const double y = rnd.next() * rnd.next() * c.h * 0.8;
        // A unit below 1 does not shrink the stars further, so they stay visible on small screens.
        const double r = (0.4 + rnd.next() * 0.9) * std::max(1.0, c.unit);
        const double a = starAlpha * (0.3 + 0.7 * rnd.next()) * (1 - y / c.h);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, kText, a);
        cairo_fill(cr);
    }
}

void headerBar(const Canvas& c, double height)
{
    cairo_t* cr = c.cr;
    // Reaches 20 past the left, right and top edges, so only the bottom edge shows a shadow. The
    // visible fill uses the exact rectangle instead.
    auto bar = [&](cairo_t* t) { cairo_rectangle(t, -20, -20, c.w + 40, height + 20); };
    shadow(c, bar, 8 * c.unit, 0, 3 * c.unit, kBlack, 0.6);
    cairo_rectangle(cr, 0, 0, c.w, height);
    verticalGradient(cr, 0, height, kBarTop, kBarLow);
    cairo_fill(cr);
    gloss(c, bar, 0, height * 0.5, 0.10);
    fadingLine(c, 0, height - 1.5 * c.unit, c.w, kCyan, 0.7, 1.5 * c.unit);
    // Straddles the bottom edge, half a pixel on each side, and so darkens the last half pixel of
    // the cyan line.
    cairo_rectangle(cr, 0, height - 0.5, c.w, 1);
    setColor(cr, kBlack, 0.5);
    cairo_fill(cr);
}

void vignette(const Canvas& c, double strength)
{
    // Half the diagonal, the distance from the centre to a corner. For 800 x 600 it is 500:
    // darkening starts at 275 and would be full at 525, so the corners get 90% of strength.
    const double r = std::hypot(c.w, c.h) * 0.5;
    radialGradient(c.cr, c.w * 0.5, c.h * 0.5, r * 0.55, r * 1.05, kBlack, kBlack, 0, strength);
    cairo_paint(c.cr);
}

void fadingLine(const Canvas& c, double x, double y, double w, Color color, double alpha, double thickness)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.2, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.8, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
    cairo_set_source(c.cr, p);
    cairo_rectangle(c.cr, x, y, w, thickness);
    cairo_fill(c.cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(p);
}

void medal(const Canvas& c, double cx, double cy, double size, Metal metal, int number)
{
    cairo_t* cr = c.cr;
    // All numbers below are on a 112 x 112 grid; a medal of size 56 is drawn at scale 0.5.
    const double s = size / 112.0;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, s, s);
    // The copy shares the cairo context but carries the new scale, so helpers called inside the
    // scaled grid must get m, not c.
    Canvas m = c;
    m.pixelsPerUnit = c.pixelsPerUnit * s;

    Color hi = kGoldHi, mid = kGold, low = kGoldLow;
    if (metal == Metal::Silver) {
        hi = kSilverHi;
        mid = kSilver;
        low = kSilverLow;
    } else if (metal == Metal::Locked) {
        hi = Color::rgb(92, 116, 128);
        mid = Color::rgb(50, 70, 82);
        low = Color::rgb(24, 38, 48);
    }
    // The disc sits 8 below the middle of the grid to leave room for the ribbon above it.
    const double dx = 56, dy = 64, R = 40;

    // Ribbon: two straps from the top edge to the disc.
    if (metal != Metal::Locked) {
        // Takes the corners in order around the strap: two at the top, then two at the bottom. The
        // second call mirrors the first about x = 56, and the disc drawn later hides both lower
        // ends.
        auto strap = [&](double x0, double x1, double x2, double x3, Color col) {
            cairo_move_to(cr, x0, 4);
            cairo_line_to(cr, x1, 4);
            cairo_line_to(cr, x2, 44);
            cairo_line_to(cr, x3, 44);
            cairo_close_path(cr);
            verticalGradient(cr, 4, 44, col.lighter(0.15), col.darker(0.35));
            cairo_fill(cr);
        };
        const Color ribbon = metal == Metal::Gold ? Color::rgb(34, 170, 196) : Color::rgb(50, 120, 200);
        shadow(
            m, [&](cairo_t* t) { cairo_rectangle(t, 26, 4, 60, 40); }, 4, 0, 2, kBlack, 0.4);
        strap(24, 46, 68, 48, ribbon);
        strap(88, 66, 44, 64, ribbon.darker(0.15));
        cairo_move_to(cr, 32, 4);
        cairo_line_to(cr, 38, 4);
        cairo_line_to(cr, 58, 44);
        cairo_line_to(cr, 53, 44);
        cairo_close_path(cr);
        setColor(cr, kWhite, 0.55);
        cairo_fill(cr);
    }

    // Glow and drop shadow.
    auto disc = [&](cairo_t* t) { cairo_arc(t, dx, dy, R, 0, 2 * M_PI); };
    if (metal == Metal::Gold)
        shadow(m, disc, 12, 0, 0, kGoldHi, 0.55);
    // Drawn after the ribbon, so that the disc's shadow falls on the straps.
    shadow(m, disc, 6, 0, 3, kBlack, 0.6);

    // Scalloped rim.
    const int lobes = 24;
    // Four points per lobe give radii of 41.8, 40, 38.2 and 40 in turn, joined by straight lines.
    for (int i = 0; i <= lobes * 4; ++i) {
        const double a = 2 * M_PI * i / (lobes * 4);
        const double r = R + 1.8 * std::cos(a * lobes);
        const double x = dx + r * std::cos(a), y = dy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(dx - R, dy - R, dx + R, dy + R);
    cairo_pattern_add_color_stop_rgb(rim, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(rim, 0.5, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, low.r, low.g, low.b);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    // Inner face, sunk a little.
    const double r2 = R - 7;
    cairo_arc(cr, dx, dy, r2, 0, 2 * M_PI);
    // Runs from lower right to upper left, against the rim's gradient; the opposed light makes the
    // face look sunk.
    cairo_pattern_t* face = cairo_pattern_create_linear(dx + r2, dy + r2, dx - r2, dy - r2);
    cairo_pattern_add_color_stop_rgb(face, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(face, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(face, 1, low.mix(mid, 0.3).r, low.mix(mid, 0.3).g, low.mix(mid, 0.3).b);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    innerShadow(
        m, [&](cairo_t* t) { cairo_arc(t, dx, dy, r2, 0, 2 * M_PI); }, 4, 1.5, 0.45);

    if (metal == Metal::Locked) {
        cairo_arc(cr, dx, dy, R + 1, 0, 2 * M_PI);
        const double dash[] = {4, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, kText, 0.35);
        cairo_stroke(cr);
        // The dash pattern would otherwise apply to later strokes up to the final restore.
        cairo_set_dash(cr, nullptr, 0, 0);
        placeIcon(m, icon::lock, dx - 17, dy - 19, 34, kText, 0.75, 0.5);
    } else {
        // A runner embossed behind the number.
        placeIcon(m, icon::runner, dx - 24, dy - 26, 48, low, 0.25, 0);
        const std::string text = std::to_string(number);
        // Two digits get a smaller size to fit the face. The baseline lies 0.36 of the size below
        // the centre: 10.8 for size 30.
        const double fs = number >= 10 ? 27 : 30;
        const double base = dy + fs * 0.36;
        // Engraved look: light below, dark above.
        textPath(m, Face::Bold, fs, dx, base + 1.2, text, 0.5);
        setColor(cr, hi.lighter(0.4), 0.9);
        cairo_fill(cr);
        // Covers the light copy except for a sliver along the lower edges, so the order matters.
        textPath(m, Face::Bold, fs, dx, base, text, 0.5);
        setColor(cr, low.darker(0.25), 0.95);
        cairo_fill(cr);
        // A star above the number.
        cairo_save(cr);
        // Moved before scaling, so the offset is in medal units rather than tenths.
        cairo_translate(cr, dx - 5, dy - 27);
        cairo_scale(cr, 0.1, 0.1);
        icon::star(cr);
        cairo_restore(cr);
    }
    // Gloss across the upper half.
    gloss(
        m, [&](cairo_t* t) { cairo_arc(t, dx, dy, R, 0, 2 * M_PI); }, dy - R, dy, metal == Metal::Locked ? 0.1 : 0.35);
    cairo_restore(cr);
}

} // namespace art
