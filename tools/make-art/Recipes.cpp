/*
 * Draws the app's pictures with cairo, from full-screen backgrounds down to small icons. The table
 * near the end pairs a picture name from Manifest.h with a drawing space and a function that takes
 * a Canvas; findRecipe looks a name up in it. Recipes in pixel space take their places from the
 * per-class tables of Manifest.h or scale by the canvas unit, while the others mostly use plain
 * numbers that fit the HDPI sizes listed there. Shapes are built back to front: shadow, body,
 * gloss, rim, then icon. The order matters because later paint covers earlier paint, and because
 * cairo drops the current path after a plain fill or stroke.
 */
#include "Recipes.h"

#include <cmath>
#include <string>

#include "Icons.h"
#include "Manifest.h"
#include "Palette.h"
#include "Widgets.h"

namespace art {

using namespace palette;

namespace {

// Turns the class id (1 to 3) into an index (0 to 2) for the per-class arrays such as kRunBack and
// kPopupPanel. The canvas must carry a screen, and an id outside 1 to 3 would read past those
// arrays.
int index(const Canvas& c) { return c.screen->id - 1; }

// Design y (origin at the bottom) to cairo y in a pixel-space picture.
double fromBottom(const Canvas& c, double y) { return c.h - y; }

// ---------------------------------------------------------------- backgrounds

void plainBack(Canvas& c, unsigned seed)
{
    // The third argument grows with the picture's area, so it follows the class: 480 x 762 / 2600
    // gives 140 for hdpi, 57 for mdpi and 340 for xhdpi.
    nightSky(c, seed, static_cast<int>(c.w * c.h / 2600), 0.55);
    vignette(c, 0.35);
    // The bar goes on last so that it lies over both the sky and the vignette. Its height comes
    // from the class (51, 68 or 90 pixels), not from the unit, because the three heights are not
    // in the ratio of the units.
    headerBar(c, c.screen->headerBar);
}

// The backgrounds that start from plainBack each pass a fixed seed of their own (7, 11, 13, 17,
// 19), so a picture gets the same arguments on each run.
void generalBack(Canvas& c) { plainBack(c, 7); }

// Lays the dial's bed and the progress track where kRunBack says. The ring, the disc and the track
// segments are separate pictures laid over this one, so moving anything here means changing that
// table and the views that use the same numbers.
void runBack(Canvas& c)
{
    plainBack(c, 11);
    const RunBack& r = kRunBack[index(c)];
    const double u = c.unit;
    // The dial's bed: a dark hollow with a faint ring where the stage ring lies.
    const double ring = (index(c) == 0 ? 220 : index(c) == 1 ? 331 : 440) / 2.0;
    // The table counts y from the bottom, cairo from the top: in hdpi the centre lands at 762 -
    // 322 = 440. The radius above is half the ring picture's side (110, 165.5 or 220) and has to
    // stay in step with kRingM, kRingH and kRingX.
    const double cx = r.dialX, cy = fromBottom(c, r.dialY);
    // The alpha falls from 0.85 to 0 at the outer radius, so painting the whole surface darkens
    // the bed and leaves the picture beyond it as it was. The cyan halo that follows works the
    // same way.
    radialGradient(c.cr, cx, cy, ring * 0.6, ring * 1.35, kNightLow, kNightLow, 0.85, 0);
    cairo_paint(c.cr);
    radialGradient(c.cr, cx, cy, ring * 0.95, ring * 1.25, kCyan, kCyan, 0.10, 0);
    cairo_paint(c.cr);
    // A wide stroke makes the seat for the ring: it reaches 0.08 of the radius to either side of
    // 0.89, so from 0.81 to 0.97. In hdpi that is about 134 to 160.5 pixels, close to the band of
    // 132 to 158 that ring() draws. The thin cyan circle after it marks the outer edge.
    cairo_arc(c.cr, cx, cy, ring * 0.89, 0, 2 * M_PI);
    cairo_set_line_width(c.cr, ring * 0.16);
    setColor(c.cr, kBlack, 0.35);
    cairo_stroke(c.cr);
    cairo_arc(c.cr, cx, cy, ring * 0.97, 0, 2 * M_PI);
    cairo_set_line_width(c.cr, 1.2 * u);
    setColor(c.cr, kCyan, 0.25);
    cairo_stroke(c.cr);
    // The progress track the stage segments are laid on.
    const double th = 20 * u;
    // The groove runs 6 units past the track's ends and is centred on its line. In hdpi it starts
    // at x 30, is 418 wide and spans y 512 to 532. At 20 units high it leaves 2 units above and
    // below a centred segment picture, which is 16 high.
    groove(c, r.trackLeft - 6 * u, fromBottom(c, r.trackY) - th / 2, r.trackRight - r.trackLeft + 12 * u, th, th / 2,
           0.75);
    // Soft bands behind the two rows of readings.
    for (double y : {645.0, 505.0}) {
        // The readings' heights are written for the 762-high design and scaled by the real height,
        // not by the unit, since the classes differ in shape: xhdpi is 1230 / 762 = 1.61 times as
        // high but its unit is 1.5. In hdpi 645 becomes 117 from the top, and the line is drawn 30
        // lower, at 147.
        const double yy = fromBottom(c, y * c.h / 762.0);
        fadingLine(c, 0, yy + 30 * u, c.w, kCyan, 0.12, 1 * u);
    }
}

// Puts a darker panel between the header bar and design height 517, with a lit edge and a shadow
// below it. In hdpi the panel runs from y 68 to 762 - 517 = 245.
void logsBack(Canvas& c)
{
    plainBack(c, 13);
    const double u = c.unit;
    const double top = c.screen->headerBar;
    const double bottom = fromBottom(c, 517.0 * c.h / 762.0);
    cairo_rectangle(c.cr, 0, top, c.w, bottom - top);
    verticalGradient(c.cr, top, bottom, kPanel, kPanelLow, 0.55, 0.75);
    cairo_fill(c.cr);
    fadingLine(c, 0, bottom - 1 * u, c.w, kCyan, 0.5, 1.5 * u);
    // The strip that casts the shadow sticks out 10 pixels on both sides, which keeps the soft
    // ends of the blur away from the picture's edges.
    shadow(
        c, [&](cairo_t* t) { cairo_rectangle(t, -10, bottom - 4, c.w + 20, 4); }, 6 * u, 0, 3 * u, kBlack, 0.6);
}

// Prepares the results screen: a sunken well for the map, then a card with three dividing lines.
// The band in kResultsMap is already counted from the top, so it is used without fromBottom,
// unlike the card's heights.
void resultsBack(Canvas& c)
{
    plainBack(c, 17);
    const double u = c.unit;
    const Band& map = kResultsMap[index(c)];
    // The map well under the header; the host draws the route over it.
    cairo_rectangle(c.cr, 0, map.top, c.w, map.height);
    // In hdpi the well covers y 68 to 341. The inner shadow comes after the fill because it has to
    // darken the well's edges, and the cyan line then closes the lower edge.
    verticalGradient(c.cr, map.top, map.top + map.height, kNightLow, kNightMid, 0.9, 0.8);
    cairo_fill(c.cr);
    innerShadow(
        c, [&](cairo_t* t) { cairo_rectangle(t, 0, map.top, c.w, map.height); }, 10 * u, 3 * u, 0.8);
    fadingLine(c, 0, map.top + map.height, c.w, kCyan, 0.45, 1.5 * u);
    // The statistics card.
    const double k = c.h / 762.0;
    // Heights here scale by k, the picture height over 762, while margins and corners scale by u.
    // In hdpi the card starts at 762 - 415 = 347 and is 415 - 95 = 320 high.
    panel(c, 14 * u, fromBottom(c, 415 * k), c.w - 28 * u, (415 - 95) * k, 18 * u, 0.55);
    // The dividers are in the same bottom-up design heights as the card. In hdpi they fall at y
    // 464, 530 and 594, inside the card's 347 to 667.
    for (double y : {298.0, 232.0, 168.0}) {
        fadingLine(c, 30 * u, fromBottom(c, y * k), c.w - 60 * u, kCyan, 0.18, 1 * u);
    }
}

// Frames the place of the map square on the sharing screen. The square in kShareMap is counted
// from the top, so no flip is needed.
void shareBack(Canvas& c)
{
    plainBack(c, 19);
    const double u = c.unit;
    const Square& m = kShareMap[index(c)];
    // The panel keeps 16 units around the square and takes the same margin on the right as on the
    // left. In hdpi it starts at x 37 - 16 = 21, is 480 - 42 = 438 wide and 172 + 32 = 204 high.
    // The groove that follows shows as a 3-unit border around the map.
    panel(c, m.left - 16 * u, m.top - 16 * u, c.w - 2 * (m.left - 16 * u), m.side + 32 * u, 16 * u, 0.6);
    groove(c, m.left - 3 * u, m.top - 3 * u, m.side + 6 * u, m.side + 6 * u, 8 * u, 0.8);
}

void popupBack(Canvas& c)
{
    const double u = c.unit;
    setColor(c.cr, Color::rgb(0, 8, 16), 0.62);
    cairo_paint(c.cr);
    const Box& b = kPopupPanel[index(c)];
    // The box is measured from the bottom, so its top edge gives the cairo y: in hdpi 762 - 595 =
    // 167, with a panel 400 wide and 320 high.
    const double x = b.left, y = fromBottom(c, b.top), w = b.right - b.left, h = b.top - b.bottom;
    // The lambda builds the path and does not paint, and it takes its context as an argument, so
    // the same outline can be handed to shadow and gloss and also be filled directly. Similar
    // body, disc and band lambdas below follow this pattern.
    auto body = [&](cairo_t* t) { roundedRect(t, x, y, w, h, 22 * u); };
    shadow(c, body, 22 * u, 0, 8 * u, kBlack, 0.8);
    shadow(c, body, 26 * u, 0, 0, kCyan, 0.18);
    body(c.cr);
    verticalGradient3(c.cr, y, y + h, Color::rgb(30, 104, 130), Color::rgb(16, 68, 92), Color::rgb(9, 42, 62));
    cairo_fill(c.cr);
    gloss(c, body, y, y + h * 0.35, 0.12);
    // The rim's path lies 1 pixel inside the body, so in hdpi its 2-pixel stroke ends flush with
    // the body's edge. The gradient makes it fade from 0.8 at the top to 0.2 at the bottom.
    roundedRect(c.cr, x + 1, y + 1, w - 2, h - 2, 21 * u);
    verticalGradient(c.cr, y, y + h, kCyan, kCyan, 0.8, 0.2);
    cairo_set_line_width(c.cr, 2 * u);
    cairo_stroke(c.cr);
    // A line under the header.
    fadingLine(c, x + 30 * u, y + h * 0.26, w - 60 * u, kCyan, 0.4, 1.2 * u);
}

void playerBack(Canvas& c)
{
    verticalGradient3(c.cr, 0, c.h, kNightTop, kNightMid, kNightLow);
    // Painted at 0.9 alpha, so a little of what lies behind the player still shows. No header bar
    // is drawn into this one.
    cairo_paint_with_alpha(c.cr, 0.9);
    radialGradient(c.cr, c.w * 0.5, c.h * 0.4, 0, c.h * 0.5, kDeepTeal, kDeepTeal, 0.35, 0);
    cairo_paint(c.cr);
}

void slideMenuBack(Canvas& c)
{
    verticalGradient(c.cr, 0, c.h, Color::rgb(8, 34, 52), Color::rgb(3, 14, 26));
    cairo_paint(c.cr);
    // Fine diagonal weave.
    cairo_save(c.cr);
    cairo_set_line_width(c.cr, 1);
    // Each line climbs from the bottom edge to the top while moving right by the full height.
    // Starting at -c.h is what fills the upper left corner: the first line touches the top edge
    // exactly at x 0. In hdpi the loop adds 191 lines, 6 pixels apart.
    for (double x = -c.h; x < c.w; x += 6 * c.unit) {
        cairo_move_to(c.cr, x, c.h);
        cairo_line_to(c.cr, x + c.h, 0);
    }
    // The lines form one path and are stroked once, at a very low alpha, so the weave stays a
    // texture and not a pattern that competes with the menu rows.
    setColor(c.cr, kCyan, 0.025);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
    radialGradient(c.cr, 0, 0, 0, c.h * 0.6, kDeepTeal, kDeepTeal, 0.45, 0);
    cairo_paint(c.cr);
    // The main menu lies to the right and casts its shadow on the panel.
    cairo_pattern_t* p = cairo_pattern_create_linear(c.w - 18 * c.unit, 0, c.w, 0);
    // The gradient covers the last 18 units at the right edge. Left of it cairo extends the first
    // stop, which is fully transparent, so painting the whole surface changes nothing there.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.7);
    cairo_set_source(c.cr, p);
    cairo_paint(c.cr);
    // cairo_set_source holds its own reference to the pattern, so ours can be released here. The
    // other patterns made by hand are released the same way; leaving this out would leak one per
    // picture.
    cairo_pattern_destroy(p);
}

void slideMenuTop(Canvas& c)
{
    // The scale comes from the picture's height and not from the class unit, because the header
    // heights 51, 68 and 90 give 0.75, 1 and 1.32 where the units are 0.67, 1 and 1.5. With this
    // scale the avatar's circle, 22 units in radius and 33 above the lower edge, fits the bar in
    // each class.
    const double u = c.h / 68.0;
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    verticalGradient(c.cr, 0, c.h, kBarTop, kBarLow);
    cairo_fill(c.cr);
    radialGradient(c.cr, 32 * u, c.h / 2, 0, 120 * u, kFacebook, kFacebook, 0.35, 0);
    cairo_paint(c.cr);
    // The avatar's seat.
    const double ax = 32 * u, ay = c.h - 33 * u;
    cairo_arc(c.cr, ax, ay, 22 * u, 0, 2 * M_PI);
    setColor(c.cr, kNightLow, 0.6);
    cairo_fill(c.cr);
    cairo_arc(c.cr, ax, ay, 22 * u, 0, 2 * M_PI);
    setColor(c.cr, kCyan, 0.6);
    cairo_set_line_width(c.cr, 1.5 * u);
    cairo_stroke(c.cr);
    placeIcon(c, icon::letterF, ax - 14 * u, ay - 14 * u, 28 * u, kText, 0.55, 0);
    fadingLine(c, 0, c.h - 1.5 * u, c.w, kCyan, 0.7, 1.5 * u);
}

// Paints the start picture from back to front: sky, stars, moon, hills, slope, path, runner, then
// the name and its coloured line. Positions are fractions of the width and height, so the scene
// keeps its layout in classes of different shape; the unit serves for line widths and star sizes.
void loader(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 2 / 255.0, 8 / 255.0, 24 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 8 / 255.0, 36 / 255.0, 64 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.72, 22 / 255.0, 96 / 255.0, 118 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 6 / 255.0, 30 / 255.0, 44 / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Stars, a few of them with a sparkle.
    Random rnd(2024);
    // One star for each 900 pixels of area, which is 406 in hdpi. The random numbers are drawn in
    // a fixed order from a fixed seed, so adding or removing a draw inside the loop moves the
    // stars that follow.
    const int count = static_cast<int>(w * h / 900);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.next() * w;
        // The power pushes stars towards the top: a draw of 0.5 becomes about 0.33, and so 0.24 of
        // the height. The factor 0.72 ends the field near the horizon.
        const double y = std::pow(rnd.next(), 1.6) * h * 0.72;
        // Multiplying two draws makes small stars common and large ones rare. The unit is not
        // allowed below 1 here, so mdpi stars keep the hdpi size and do not shrink to specks.
        const double r = (0.35 + rnd.next() * rnd.next() * 1.4) * std::max(1.0, c.unit);
        // Stars also dim on the way down: the last factor is 1 at the top edge and 0.28 at 0.72 of
        // the height.
        const double a = (0.35 + 0.65 * rnd.next()) * (1.0 - y / h);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, Color::rgb(220, 240, 255), a);
        cairo_fill(cr);
        // About three stars in a hundred get a cross whose arms are six radii long. The draw
        // happens for each star, sparkling or not, which keeps the sequence the same length.
        if (rnd.next() > 0.97) {
            const double s = r * 6;
            cairo_move_to(cr, x - s, y);
            cairo_line_to(cr, x + s, y);
            cairo_move_to(cr, x, y - s);
            cairo_line_to(cr, x, y + s);
            cairo_set_line_width(cr, 0.6 * c.unit);
            setColor(cr, kWhite, a * 0.6);
            cairo_stroke(cr);
        }
    }
    // Crescent moon with its halo.
    const double mx = w * 0.76, my = h * 0.14, mr = w * 0.065;
    radialGradient(cr, mx, my, mr, mr * 5, Color::rgb(170, 230, 240), Color::rgb(170, 230, 240), 0.22, 0);
    cairo_paint(cr);
    // The crescent is cut in a group of its own. Clearing directly on the picture would punch a
    // hole through the sky as well as the moon.
    cairo_push_group(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    radialGradient(cr, mx - mr * 0.3, my - mr * 0.3, 0, mr * 1.2, Color::rgb(255, 250, 226), Color::rgb(214, 232, 226));
    cairo_fill(cr);
    // A second, slightly smaller disc erases part of the first. In hdpi the moon's radius is 31.2
    // and the cutter, 27.5 in radius, sits 14 to the right and 7.8 up, which leaves the lit edge
    // at the lower left.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, mx + mr * 0.45, my - mr * 0.25, mr * 0.88, 0, 2 * M_PI);
    cairo_fill(cr);
    // Popping the group brings back the state saved when it was pushed, including the normal
    // operator, so the paint that follows lays the crescent over the sky instead of clearing.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);

    // Hills: a far range and the near slope with a winding path.
    auto hill = [&](double base, double amp, double phase, Color col, double alpha) {
        // The outline starts at the lower left corner, follows 65 points of the crest and comes
        // down at the lower right, so the fill reaches the bottom edge.
        cairo_move_to(cr, 0, h);
        for (int i = 0; i <= 64; ++i) {
            const double x = w * i / 64.0;
            // The weights 0.6 and 0.4 add up to 1, so the crest stays within amp of its base. For
            // the far range in hdpi that is 563.9 give or take 26.7 pixels. The wave is subtracted
            // because y grows downwards.
            const double y
                = base - amp * (0.6 * std::sin(x / w * 5.2 + phase) + 0.4 * std::sin(x / w * 11.0 + phase * 2));
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setColor(cr, col, alpha);
        cairo_fill(cr);
    };
    hill(h * 0.74, h * 0.035, 0.7, Color::rgb(10, 52, 70), 1.0);
    // The nearer range is drawn second and darker, so it covers the foot of the far one. The near
    // slope then covers both in the same way.
    hill(h * 0.80, h * 0.03, 2.1, Color::rgb(6, 34, 48), 1.0);
    // Near slope rising to the right, where the runner is.
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, h * 0.90);
    cairo_curve_to(cr, w * 0.35, h * 0.88, w * 0.55, h * 0.80, w, h * 0.78);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    verticalGradient(cr, h * 0.78, h, Color::rgb(4, 24, 34), Color::rgb(1, 8, 14));
    cairo_fill(cr);
    // The path: a faint lit line along the slope.
    cairo_move_to(cr, -w * 0.05, h * 0.97);
    // The path begins left of the picture, so its blunt end is cut off by the edge. It ends at
    // 0.72 of the width and 0.83 of the height, within the box of the runner drawn next.
    cairo_curve_to(cr, w * 0.3, h * 0.93, w * 0.5, h * 0.86, w * 0.72, h * 0.83);
    cairo_set_line_width(cr, 2.2 * c.unit);
    setColor(cr, kCyan, 0.35);
    cairo_stroke(cr);
    // The runner on the path, back-lit.
    const double rs = w * 0.17;
    // The runner's box starts 0.9 of its side above the 0.835 line, so its lowest tenth hangs
    // below it. In hdpi the box is 81.6 wide and spans y 563 to 644, while the path ends at 632.
    const double rx = w * 0.66, ry = h * 0.835 - rs * 0.9;
    // The figure is nearly black, so the dark shadow is switched off and a cyan glow makes it
    // stand out from the slope.
    placeIcon(c, icon::runner, rx, ry, rs, Color::rgb(2, 10, 16), 1.0, 0, 0.55, kCyan);

    // The name.
    const double fs = w * 0.2;
    const double ty = h * 0.42;
    auto name = [&](cairo_t* t) {
        // A copy of the canvas with its context swapped sends the text to whichever context the
        // helper passes in. Unlike the outline lambdas given to shadow, this one fills its shape
        // itself, as the callbacks given to shadowPaint do.
        Canvas tc = c;
        tc.cr = t;
        textPath(tc, Face::Bold, fs, w / 2, ty, "Velora", 0.5);
        cairo_fill(t);
    };
    shadowPaint(c, name, fs * 0.35, 0, 0, kCyan, 0.55);
    shadowPaint(c, name, fs * 0.06, 0, fs * 0.04, kBlack, 0.6);
    // The path is built once more on the picture itself, because the lambda above fills and so
    // leaves no path for the gradient. The glow and the dark shadow come first so that the letters
    // lie on top.
    textPath(c, Face::Bold, fs, w / 2, ty, "Velora", 0.5);
    verticalGradient(cr, ty - fs * 0.75, ty, kWhite, kText.mix(kCyan, 0.35));
    cairo_fill(cr);
    // A running line under the name: the stage colours in order.
    const double lw = w * 0.5, lx = (w - lw) / 2, ly = ty + fs * 0.22, lh = std::max(2.0, 3 * c.unit);
    // The red stage appears twice in the order. Each of the five pieces takes a fifth of the line
    // less 2 pixels: in hdpi a slot is 48 wide and the piece 46, which leaves a gap of 2 between
    // neighbours.
    const Color stages[] = {kYellow, kRed, kGreen, kRed, kBlue};
    for (int i = 0; i < 5; ++i) {
        roundedRect(cr, lx + lw * i / 5 + 1, ly, lw / 5 - 2, lh, lh / 2);
        setColor(cr, stages[i], 0.95);
        cairo_fill(cr);
    }
}

// Fills the results map's place when there is no map to show. Its sizes in Manifest.h have the
// same heights as kResultsMap (135, 273 and 436), so a change in one needs the other.
void noMapWide(Canvas& c)
{
    const double u = c.unit;
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    verticalGradient(c.cr, 0, c.h, kNightLow, kNightMid);
    cairo_fill(c.cr);
    // A faint street grid.
    cairo_set_line_width(c.cr, 1);
    // The streets lean: one going down the picture drifts 20 units, and one going across climbs 8.
    // Both sets share a single path and stroke, so crossings are not painted twice and do not come
    // out brighter.
    for (double x = 12 * u; x < c.w; x += 40 * u) {
        cairo_move_to(c.cr, x, 0);
        cairo_line_to(c.cr, x + 20 * u, c.h);
    }
    for (double y = 10 * u; y < c.h; y += 36 * u) {
        cairo_move_to(c.cr, 0, y);
        cairo_line_to(c.cr, c.w, y - 8 * u);
    }
    setColor(c.cr, kCyan, 0.06);
    cairo_stroke(c.cr);
    innerShadow(
        c, [&](cairo_t* t) { cairo_rectangle(t, 0, 0, c.w, c.h); }, 14 * u, 2 * u, 0.8);
    // The icon takes 42% of the height but at most 110 units. In mdpi the height decides (56.7
    // pixels against 73.3), in hdpi and xhdpi the limit does (110 and 165).
    const double s = std::min(c.h * 0.42, 110 * u);
    placeIcon(c, icon::mapFold, c.w / 2 - s / 2, c.h * 0.36 - s / 2, s, kText, 0.35, 0.4);
}

// ---------------------------------------------------------------- buttons

void nav(Canvas& c, IconFn fn, bool pressed, double iconSize = 30)
{
    // The body is 76 x 42 inside a picture of 84 x 54, which leaves room for its shadow; its
    // centre (42, 27) is where the icon goes. Without an icon function the plain button is drawn.
    // A pressed button moves its icon down by 1.5 and turns it cyan.
    glassBody(c, 4, 6, 76, 42, 14, looks::teal(), pressed);
    if (fn)
        placeIcon(c, fn, 42 - iconSize / 2, 27 + (pressed ? 1.5 : 0) - iconSize / 2, iconSize, pressed ? kCyan : kText,
                  1, 0.5);
}

// A narrower sibling of nav for the 60-wide picture. The body's centre is (30, 27), and the
// 28-unit pencil starts 14 before it on both axes, with the same 1.5 shift when pressed.
void edit(Canvas& c, bool pressed)
{
    glassBody(c, 4, 6, 52, 42, 14, looks::teal(), pressed);
    placeIcon(c, icon::pencil, 16, 13 + (pressed ? 1.5 : 0), 28, pressed ? kCyan : kText, 1, 0.5);
}

// Sizes itself from the canvas, so it serves both the 440 and the 360 wide buttons. A height of 76
// gives a body 62 high with ends of radius 31; the margin is 5 above and 9 below.
void longButton(Canvas& c, ButtonLook look, bool pressed)
{
    glassBody(c, 6, 5, c.w - 12, c.h - 14, (c.h - 14) / 2, look, pressed);
}

// Leaves 14 units free at each side and 15 above and below, which adds up to the 170 x 86 picture.
// Titles are laid out against this margin, so the body's size should not change without them.
void popupButton(Canvas& c, ButtonLook look, bool pressed) { glassBody(c, 14, 15, 142, 56, 28, look, pressed); }

// The body reaches from y 5 to 7 units above the lower edge, so its middle is (c.h - 2) / 2, and
// the icon is centred on that and not on the picture. For the 66-high button the body spans 5 to
// 59 and the icon's centre is at 32.
void iconButton(Canvas& c, ButtonLook look, IconFn fn, bool pressed, double iconSize)
{
    glassBody(c, 5, 5, c.w - 10, c.h - 12, (c.h - 12) / 2, look, pressed);
    placeIcon(c, fn, c.w / 2 - iconSize / 2, (c.h - 2) / 2 - iconSize / 2 + (pressed ? 1.5 : 0), iconSize,
              pressed ? kText : kWhite, 1, 0.5);
}

void roundButton(Canvas& c, IconFn fn, bool big, bool pressed = false)
{
    // The disc keeps 6 units free all round for its glow and sits 1 unit high to favour the drop
    // shadow. An 88-unit picture gives a radius of 38, a 68-unit one 28.
    const double cx = c.w / 2, cy = c.h / 2 - 1, r = c.w / 2 - 6;
    auto disc = [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * M_PI); };
    shadow(c, disc, 8, 0, 0, kCyan, big ? 0.35 : 0.2);
    shadow(c, disc, 5, 0, 3, kBlack, 0.6);
    disc(c.cr);
    ButtonLook look = looks::teal();
    if (pressed)
        look = {look.top.darker(0.2), look.bottom.darker(0.2)};
    verticalGradient(c.cr, cy - r, cy + r, look.top, look.bottom);
    cairo_fill(c.cr);
    gloss(c, disc, cy - r, cy, 0.3);
    cairo_arc(c.cr, cx, cy, r - 0.75, 0, 2 * M_PI);
    setColor(c.cr, kCyan, 0.6);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    const double s = r * 1.05;
    // The play triangle is moved right by 8% of the radius (3 units on the large button), because
    // a triangle centred by its box looks too far left. The test compares function pointers, so it
    // holds for icon::play itself and not for a wrapper around it.
    const double shift = fn == icon::play ? r * 0.08 : 0;
    placeIcon(c, fn, cx - s / 2 + shift, cy - s / 2, s, kWhite, 1, 0.5);
}

// A tab at the screen edge: flush right for `right`, flush left otherwise.
void edgeTab(Canvas& c, bool right, bool pressed)
{
    cairo_t* cr = c.cr;
    // The body is 82 wide in a picture of 60, so it runs 30 units past one side: x 8 to 90 for the
    // right tab, -30 to 52 for the left. Its far rounded corners fall outside, and the tab seems
    // to grow out of the screen's edge.
    const double x = right ? 8 : -30, w = 82, y = 8, h = c.h - 16;
    auto body = [&](cairo_t* t) { roundedRect(t, x, y, w, h, 22); };
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_clip(cr);
    ButtonLook look = looks::teal();
    if (pressed)
        look = {look.top.darker(0.25), look.bottom.darker(0.25)};
    shadow(c, body, 6, 0, 3, kBlack, 0.55);
    body(cr);
    // The gradient is made by hand at 0.85 alpha, so the background shimmers through the tab.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, look.top.r, look.top.g, look.top.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, look.bottom.r, look.bottom.g, look.bottom.b, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    gloss(c, body, y, y + h * 0.5, 0.2);
    roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, 22);
    setColor(cr, kCyan, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The arrow is moved 3 units towards the screen's edge, since the visible part of the body is
    // not centred in the picture. Its centre lands at x 33 on the right tab and 27 on the left.
    placeIcon(c, right ? icon::chevronRight : icon::chevronLeft, c.w / 2 - 16 + (right ? 3 : -3), c.h / 2 - 18, 32,
              pressed ? kCyan : kText, 1, 0.55);
}

// ---------------------------------------------------------------- dial

Color stageColor(const char* name)
{
    // The colour is found by searching the picture's name, so "center-blue.png" gives blue. The
    // name must not be null, and renaming a ring picture can change its colour.
    const std::string n = name;
    if (n.find("yellow") != std::string::npos)
        return kYellow;
    if (n.find("green") != std::string::npos)
        return kGreen;
    if (n.find("blue") != std::string::npos)
        return kBlue;
    // Red has no test of its own: "center-red.png" ends here, and so would a name with no known
    // colour in it.
    return kRed;
}

// Draws one hollow dial band; alpha weakens its glow, body and highlights together, which lets
// underground() reuse it as a faded grey ring.
void ring(Canvas& c, Color col, double alpha)
{
    cairo_t* cr = c.cr;
    // Fits the 331-unit picture: the centre is 165.5, so an outer radius of 158 leaves 7.5 units
    // for the glow, whose size is 6.
    const double cx = c.w / 2, cy = c.h / 2, ro = 158, ri = 132;
    // The two circles run in opposite directions, so the middle stays hollow under the winding
    // rule too. The clip below relies on this, as the even-odd rule is set for the fill alone. The
    // new sub-path keeps cairo from joining the circles with a line.
    auto band = [&](cairo_t* t) {
        cairo_arc(t, cx, cy, ro, 0, 2 * M_PI);
        cairo_new_sub_path(t);
        cairo_arc_negative(t, cx, cy, ri, 2 * M_PI, 0);
    };
    shadow(c, band, 6, 0, 0, col, 0.55 * alpha);
    band(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, ri, cx, cy, ro);
    const Color inner = col.lighter(0.35), outer = col.darker(0.3);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, col.r, col.g, col.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
    cairo_set_source(cr, p);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    // The fill rule belongs to the context and would carry over to later fills, so it is set back
    // to cairo's default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_destroy(p);
    // Light along the top of the band.
    cairo_save(cr);
    band(cr);
    cairo_clip(cr);
    // The highlight fades to nothing at the centre line, so just the upper half of the band gets
    // it, and the clip keeps it out of the hollow middle.
    verticalGradient(cr, cy - ro, cy, kWhite, kWhite, 0.32 * alpha, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, ro - 0.75, 0, 2 * M_PI);
    setColor(cr, kWhite, 0.35 * alpha);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void centreDisc(Canvas& c, int state) // 0 normal, 1 pressed, 2 blocked
{
    cairo_t* cr = c.cr;
    // In the 256-unit picture the disc is 2 units above the middle. It ends at y 244, which leaves
    // 12 units below for a shadow of size 8 moved down by 4.
    const double cx = c.w / 2, cy = c.h / 2 - 2, r = 118;
    auto disc = [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * M_PI); };
    shadow(c, disc, 8, 0, 4, kBlack, 0.75);
    disc(cr);
    Color top = Color::rgb(30, 100, 128), low = Color::rgb(6, 34, 52);
    if (state == 1) {
        top = top.darker(0.3);
        low = low.darker(0.3);
    } else if (state == 2) {
        top = Color::rgb(52, 66, 76);
        low = Color::rgb(18, 26, 32);
    }
    radialGradient(cr, cx, cy - r * 0.45, r * 0.1, r * 1.25, top, low);
    cairo_fill(cr);
    // A pressed disc gets an inner shadow in place of the gloss, so it looks sunk and not raised.
    // The blocked disc keeps the gloss, on grey colours.
    if (state == 1)
        innerShadow(c, disc, 14, 5, 0.7);
    else {
        // The gloss circle is larger than what should show: it reaches up to about y -12 while the
        // disc starts at 8. The clip cuts it to the disc.
        cairo_save(cr);
        disc(cr);
        cairo_clip(cr);
        gloss(
            c, [&](cairo_t* t) { cairo_arc(t, cx, cy - r * 0.35, r * 0.82, 0, 2 * M_PI); }, cy - r, cy, 0.16);
        cairo_restore(cr);
    }
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    if (state == 2) {
        const double dash[] = {6, 6};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, kText, 0.35);
    } else {
        verticalGradient(cr, cy - r, cy + r, kCyan, kCyan, 0.7, 0.15);
    }
    cairo_stroke(cr);
    // Dashes stay set on the context, so they are switched off here; without this the inner ring
    // of a blocked disc would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A faint inner ring that frames the time.
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    setColor(cr, kBlack, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The dark disc goes under the grey ring and fills the middle that ring() leaves open. Its radius
// of 160 is 2 more than the band's, so a thin dark edge shows outside.
void underground(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double cx = c.w / 2, cy = c.h / 2;
    cairo_arc(cr, cx, cy, 160, 0, 2 * M_PI);
    radialGradient(cr, cx, cy, 100, 160, Color::rgb(16, 26, 34), Color::rgb(8, 14, 20), 0.9, 0.95);
    cairo_fill(cr);
    ring(c, Color::rgb(90, 108, 118), 0.55);
}

// ---------------------------------------------------------------- cells and rows

void rowBack(Canvas& c, bool pressed)
{
    cairo_t* cr = c.cr;
    // Everything is measured from the canvas, so the 130-high history rows and the 82-high music
    // rows share this code. Both states keep the same edge lines in the same places, and switching
    // between them changes colour and strength without moving anything.
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    if (pressed)
        verticalGradient(cr, 0, c.h, Color::rgb(40, 150, 176), Color::rgb(16, 86, 112), 0.9, 0.9);
    else
        verticalGradient(cr, 0, c.h, kPanel, kPanelLow, 0.78, 0.82);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, c.w, 1.5);
    setColor(cr, kWhite, pressed ? 0.3 : 0.12);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, c.h - 2, c.w, 2);
    setColor(cr, kBlack, 0.55);
    cairo_fill(cr);
    fadingLine(c, 0, c.h - 3, c.w, kCyan, pressed ? 0.5 : 0.25, 1);
}

void segment(Canvas& c, Color col, bool roundLeft, bool roundRight)
{
    cairo_t* cr = c.cr;
    // A 16-high picture gives a bar 14 high with ends of radius 7. That fits inside the 8 units
    // that nine-slicing keeps unstretched, so a larger radius would be distorted when the segment
    // is widened.
    const double y = 1, h = c.h - 2, r = h / 2;
    // The outline goes down the right side, back along the bottom, up the left side and closes
    // along the top. A square end runs to the picture's very edge, so neighbouring segments meet
    // without a gap. The new sub-path keeps the first arc from being joined to an earlier point.
    cairo_new_sub_path(cr);
    if (roundRight) {
        cairo_arc(cr, c.w - r, y + r, r, -M_PI / 2, M_PI / 2);
    } else {
        cairo_move_to(cr, c.w, y);
        cairo_line_to(cr, c.w, y + h);
    }
    if (roundLeft) {
        cairo_arc(cr, r, y + r, r, M_PI / 2, 3 * M_PI / 2);
    } else {
        cairo_line_to(cr, 0, y + h);
        cairo_line_to(cr, 0, y);
    }
    cairo_close_path(cr);
    verticalGradient(cr, y, y + h, col.lighter(0.35), col.darker(0.2));
    // The path is kept because the next lines clip to it; the thin highlight then follows the
    // rounded ends instead of sticking out of them.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, y + 1.5, c.w, 1.5);
    setColor(cr, kWhite, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// Draws one half of a two-part switch. The outer corners get a radius of 26 and the inner ones 5,
// so a left and a right picture read as one control.
void selector(Canvas& c, bool left, bool chosen)
{
    cairo_t* cr = c.cr;
    const double x = 4, y = 6, w = c.w - 8, h = c.h - 14, big = 26, small = 5;
    auto body = [&](cairo_t* t) {
        const double rl = left ? big : small, rr = left ? small : big;
        cairo_new_sub_path(t);
        cairo_arc(t, x + w - rr, y + rr, rr, -M_PI / 2, 0);
        cairo_arc(t, x + w - rr, y + h - rr, rr, 0, M_PI / 2);
        cairo_arc(t, x + rl, y + h - rl, rl, M_PI / 2, M_PI);
        cairo_arc(t, x + rl, y + rl, rl, M_PI, 3 * M_PI / 2);
        cairo_close_path(t);
    };
    // The chosen half glows and is cyan, the other is pale and raised. The body is the same in
    // both cases, so swapping the pictures does not shift the control.
    if (chosen) {
        shadow(c, body, 8, 0, 0, kCyan, 0.45);
        shadow(c, body, 4, 0, 3, kBlack, 0.6);
        body(cr);
        verticalGradient(cr, y, y + h, Color::rgb(92, 210, 228), Color::rgb(16, 112, 146));
        cairo_fill(cr);
        gloss(c, body, y, y + h * 0.5, 0.3);
    } else {
        shadow(c, body, 4, 0, 2, kBlack, 0.5);
        body(cr);
        verticalGradient(cr, y, y + h, Color::rgb(232, 248, 248), Color::rgb(150, 190, 198));
        cairo_fill(cr);
        gloss(c, body, y, y + h * 0.5, 0.4);
    }
    cairo_save(cr);
    body(cr);
    setColor(cr, chosen ? Color::rgb(4, 50, 70) : Color::rgb(60, 96, 108), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- table

void medalPicture(Canvas& c, Metal metal) { medal(c, c.w / 2, c.h / 2, c.w, metal, c.number); }

// Sets the medal for day c.number before a glow in its metal's colour, with faint rays behind it.
// The order is fixed: the rays must be under the medal.
void sharePicture(Canvas& c, Metal metal)
{
    cairo_t* cr = c.cr;
    verticalGradient3(cr, 0, c.h, kNightTop, kNightMid, kNightLow);
    cairo_paint(cr);
    radialGradient(cr, c.w / 2, c.h * 0.52, 0, c.w * 0.6, metal == Metal::Gold ? kGold : kSilver, kNightLow, 0.45, 0);
    cairo_paint(cr);
    // The offsets keep the seeds of the two series apart: for days 1 to 27 gold uses 101 to 127
    // and silver 201 to 227, so the two pictures of one day differ slightly in their rays.
    Random rnd(static_cast<unsigned>(c.number) + (metal == Metal::Gold ? 100u : 200u));
    for (int i = 0; i < 14; ++i) {
        // Fourteen rays are 0.449 radians apart. One is 0.12 wide and the jitter is scaled by 0.1,
        // so neighbours keep their distance.
        const double a = 2 * M_PI * i / 14 + rnd.next() * 0.1;
        cairo_move_to(cr, c.w / 2, c.h * 0.52);
        // The radius equals the picture's width, 256, which is more than the 185 or so to the
        // furthest corner, so the rays always run off the picture.
        cairo_arc(cr, c.w / 2, c.h * 0.52, c.w, a, a + 0.12);
        cairo_close_path(cr);
    }
    setColor(cr, kWhite, 0.05);
    cairo_fill(cr);
    medal(c, c.w / 2, c.h * 0.5, c.w * 0.8, metal, c.number);
}

// Draws just the red disc and its white border; no number is painted here. In the 19-unit picture
// the radius is 8.5.
void counter(Canvas& c)
{
    const double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 1;
    cairo_arc(c.cr, cx, cy, r, 0, 2 * M_PI);
    verticalGradient(c.cr, 0, c.h, Color::rgb(255, 110, 96), Color::rgb(196, 30, 36));
    cairo_fill(c.cr);
    cairo_arc(c.cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    setColor(c.cr, kWhite, 0.9);
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
}

void logo(Canvas& c)
{
    placeIcon(c, icon::runner, 4, 4, 48, kCyan, 1, 0.5, 0.5, kCyan);
    auto text = [&](cairo_t* t) {
        Canvas tc = c;
        tc.cr = t;
        textPath(tc, Face::BoldItalic, 38, 56, 41, "Velora", 0);
        cairo_fill(t);
    };
    shadowPaint(c, text, 4, 0, 2, kBlack, 0.7);
    textPath(c, Face::BoldItalic, 38, 56, 41, "Velora", 0);
    verticalGradient(c.cr, 12, 42, kWhite, kText);
    cairo_fill(c.cr);
}

// Active means the network can still be chosen, in its own colour. The other state is grey and
// carries a tick, whose disc covers 28 to 44 on both axes and so hangs over the body's corner at
// (42, 41).
void smallSocial(Canvas& c, bool facebook, bool active)
{
    const ButtonLook look
        = active ? (facebook ? looks::facebook() : ButtonLook{Color::rgb(110, 200, 246), Color::rgb(24, 128, 200)})
                 : looks::grey();
    auto body = [&](cairo_t* t) { roundedRect(t, 4, 3, 38, 38, 10); };
    shadow(c, body, 4, 0, 2, kBlack, 0.55);
    body(c.cr);
    verticalGradient(c.cr, 3, 41, look.top, look.bottom);
    cairo_fill(c.cr);
    gloss(c, body, 3, 22, 0.3);
    placeIcon(c, facebook ? icon::letterF : icon::bird, 8, 6, 30, active ? kWhite : Color::rgb(196, 206, 212), 1, 0.3);
    if (!active) {
        // Shared already: a small tick in the corner.
        cairo_arc(c.cr, 36, 36, 8, 0, 2 * M_PI);
        setColor(c.cr, kGreen.darker(0.1));
        cairo_fill(c.cr);
        placeIcon(c, icon::check, 30, 30, 12, kWhite, 1, 0);
    }
}

// Four or three lit bars are green, two yellow-green, one or none yellow. With none lit no bar
// shows that colour, so a red cross is added in the upper right corner.
void gps(Canvas& c, int lit)
{
    const Color on = lit >= 3 ? kGreen : lit == 2 ? Color::rgb(170, 214, 80) : kYellow;
    cairo_save(c.cr);
    // The bars are drawn in a 100 x 100 box; the scale turns it into 40 x 36 units, centred in the
    // 44-wide picture.
    cairo_translate(c.cr, 2, 0);
    cairo_scale(c.cr, 0.4, 0.36);
    // The copy tells the shadow helper that a unit is now 0.4 of its former size in pixels, to
    // match the scaled context that the copy shares with c.
    Canvas local = c;
    local.pixelsPerUnit *= 0.4;
    shadowPaint(
        local, [&](cairo_t* t) { signalBars(t, 4, kBlack, kBlack); }, 6, 0, 5, kBlack, 0.45);
    signalBars(c.cr, lit, on, kText);
    cairo_restore(c.cr);
    if (lit == 0) {
        cairo_arc(c.cr, 34, 9, 8, 0, 2 * M_PI);
        setColor(c.cr, kRed);
        cairo_fill(c.cr);
        placeIcon(c, icon::cross, 28, 3, 12, kWhite, 1, 0);
    }
}

// Both states use the same 34-unit box, so the icon does not move when touched. Pressing changes
// the colour and adds a glow.
void sideIcon(Canvas& c, IconFn fn, bool pressed)
{
    placeIcon(c, fn, 3, 3, 34, pressed ? kCyan : kText, 1, 0.55, pressed ? 0.6 : 0, kCyan);
}

// Makes two table rows, normal and pressed. The name parts are joined as adjacent string literals,
// so `file` must be a literal: "home-icon" gives main-menu/side-menu-home-icon.png and
// main-menu/side-menu-home-icon-pressed.png. `fn` ends up inside a lambda without captures, so it
// must name a function and not a local variable.
#define SIDE(file, fn)                                                                                                 \
    {"main-menu/side-menu-" file ".png", Space::Units, [](Canvas& c) { sideIcon(c, fn, false); }},                     \
    {                                                                                                                  \
        "main-menu/side-menu-" file "-pressed.png", Space::Units, [](Canvas& c) { sideIcon(c, fn, true); }             \
    }

// One row per picture: the name as in Manifest.h, the drawing space and the function. Names with
// %d stand for a whole numbered series, and the function reads the number from the canvas. The
// lambdas capture nothing, so what they need must come through the canvas. A picture added to the
// manifest needs a row here under exactly the same name.
const Recipe kRecipes[] = {
    // Backgrounds.
    {"Default.jpg", Space::Pixels, loader},
    {"general-back.jpg", Space::Pixels, generalBack},
    {"main-run-back.jpg", Space::Pixels, runBack},
    {"logs/main-logs-back.jpg", Space::Pixels, logsBack},
    {"logs/log-details.png", Space::Pixels, resultsBack},
    {"share/share-back.png", Space::Pixels, shareBack},
    {"popup-back.png", Space::Pixels, popupBack},
    {"main-run/player-back.png", Space::Pixels, playerBack},
    {"SlideMenu.jpg", Space::Pixels, slideMenuBack},
    {"slidemenu-top.png", Space::Pixels, slideMenuTop},
    {"no-map-image-withback.png", Space::Pixels, noMapWide},
    // Side menu.
    {"main-menu/side-menu-delim.png", Space::Units,
     [](Canvas& c) {
         fadingLine(c, 0, c.h - 2.5, c.w, kBlack, 0.6, 1.5);
         fadingLine(c, 0, c.h - 1, c.w, kCyan, 0.3, 1);
     }},
    {"main-menu/side-menu-butpressed.png", Space::Units,
     [](Canvas& c) {
         cairo_rectangle(c.cr, 0, 0, c.w, c.h);
         // The highlight fades from left to right, from 0.42 to 0.06 alpha, and a solid bar 5
         // units wide then marks the selected row at its left edge.
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
         cairo_pattern_add_color_stop_rgba(p, 0, kCyan.r, kCyan.g, kCyan.b, 0.42);
         cairo_pattern_add_color_stop_rgba(p, 1, kCyan.r, kCyan.g, kCyan.b, 0.06);
         cairo_set_source(c.cr, p);
         cairo_fill(c.cr);
         cairo_pattern_destroy(p);
         cairo_rectangle(c.cr, 0, 0, 5, c.h);
         setColor(c.cr, kCyan, 0.95);
         cairo_fill(c.cr);
         fadingLine(c, 0, c.h - 1.5, c.w, kCyan, 0.5, 1.5);
     }},
    SIDE("home-icon", icon::home),
    SIDE("logs-icon", icon::list),
    SIDE("tips-icon", icon::bulb),
    SIDE("settings-icon", icon::gear),
    SIDE("connect-icon", icon::link),
    SIDE("icon-rewards", icon::gift),
    SIDE("invite-icon", icon::envelope),
    SIDE("rate-icon", icon::star),
    SIDE("otherapps-icon", icon::grid),
    SIDE("support-icon", icon::help),
    // Header-bar buttons.
    {"nav-bar-button-round.png", Space::Units, [](Canvas& c) { nav(c, nullptr, false); }},
    {"nav-bar-button-round-pressed.png", Space::Units, [](Canvas& c) { nav(c, nullptr, true); }},
    {"main-menu/open-menu-but.png", Space::Units, [](Canvas& c) { nav(c, icon::hamburger, false, 28); }},
    {"main-menu/open-menu-but-pressed.png", Space::Units, [](Canvas& c) { nav(c, icon::hamburger, true, 28); }},
    {"main-run/music-but.png", Space::Units, [](Canvas& c) { nav(c, icon::note, false); }},
    {"main-run/music-but-pressed.png", Space::Units, [](Canvas& c) { nav(c, icon::note, true); }},
    {"main-run/set-but.png", Space::Units, [](Canvas& c) { nav(c, icon::gear, false); }},
    {"main-run/set-but-pressed.png", Space::Units, [](Canvas& c) { nav(c, icon::gear, true); }},
    {"logs/show-ach-but.png", Space::Units, [](Canvas& c) { nav(c, icon::medal, false, 34); }},
    {"logs/show-ach-but-pressed.png", Space::Units, [](Canvas& c) { nav(c, icon::medal, true, 34); }},
    {"logs/edit-button.png", Space::Units, [](Canvas& c) { edit(c, false); }},
    {"logs/edit-button-pressed.png", Space::Units, [](Canvas& c) { edit(c, true); }},
    // Dial.
    {"center-yellow.png", Space::Units, [](Canvas& c) { ring(c, stageColor(c.name), 1); }},
    {"center-red.png", Space::Units, [](Canvas& c) { ring(c, stageColor(c.name), 1); }},
    {"center-green.png", Space::Units, [](Canvas& c) { ring(c, stageColor(c.name), 1); }},
    {"center-blue.png", Space::Units, [](Canvas& c) { ring(c, stageColor(c.name), 1); }},
    {"main-run/center-underground-blocked.png", Space::Units, underground},
    {"main-run/center-circle.png", Space::Units, [](Canvas& c) { centreDisc(c, 0); }},
    {"main-run/center-circle-pressed.png", Space::Units, [](Canvas& c) { centreDisc(c, 1); }},
    {"main-run/center-circle-blocked.png", Space::Units, [](Canvas& c) { centreDisc(c, 2); }},
    {"main-run/runner-icon.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::runner, 2, 2, 56, kText, 1, 0.6); }},
    {"main-run/jog-icon.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::jogger, 2, 2, 56, kText, 1, 0.6); }},
    {"main-run/walk-icon.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::walker, 2, 2, 56, kText, 1, 0.6); }},
    {"main-run/fast-walk-icon.png", Space::Units,
     [](Canvas& c) { placeIcon(c, icon::fastWalker, 2, 2, 56, kText, 1, 0.6); }},
    {"main-run/play.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::play, 6, 6, 32, kText, 1, 0.6); }},
    {"main-run/pause.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::pause, 6, 6, 32, kText, 1, 0.6); }},
    {"main-run/gps_exellent.png", Space::Units, [](Canvas& c) { gps(c, 4); }},
    {"main-run/gps_good.png", Space::Units, [](Canvas& c) { gps(c, 3); }},
    {"main-run/gps_low.png", Space::Units, [](Canvas& c) { gps(c, 1); }},
    {"main-run/gps_none.png", Space::Units, [](Canvas& c) { gps(c, 0); }},
    {"main-run/time-left-icon.png", Space::Units,
     [](Canvas& c) { placeIcon(c, icon::stopwatch, 2, 1, 32, kText, 1, 0.6); }},
    {"main-run/distance-icon.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::pin, 3, 2, 34, kText, 1, 0.6); }},
    {"main-run/speed-icon.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::gauge, 2, 2, 36, kText, 1, 0.6); }},
    {"main-run/prev-but.png", Space::Units, [](Canvas& c) { edgeTab(c, false, false); }},
    {"main-run/prev-but-pressed.png", Space::Units, [](Canvas& c) { edgeTab(c, false, true); }},
    {"main-run/next-but.png", Space::Units, [](Canvas& c) { edgeTab(c, true, false); }},
    {"main-run/next-but-pressed.png", Space::Units, [](Canvas& c) { edgeTab(c, true, true); }},
    {"main-run/lock-screen-button.png", Space::Units,
     [](Canvas& c) { iconButton(c, looks::teal(), icon::lock, false, 30); }},
    {"main-run/lock-screen-button-pressed.png", Space::Units,
     [](Canvas& c) { iconButton(c, looks::teal(), icon::lock, true, 30); }},
    {"main-run/end-but.png", Space::Units, [](Canvas& c) { iconButton(c, looks::red(), icon::stop, false, 28); }},
    {"main-run/end-but-pressed.png", Space::Units,
     [](Canvas& c) { iconButton(c, looks::red(), icon::stop, true, 28); }},
    {"main-run/green-but.png", Space::Units, [](Canvas& c) { glassBody(c, 6, 7, 238, 62, 31, looks::green(), false); }},
    {"main-run/green-but-pressed.png", Space::Units,
     [](Canvas& c) { glassBody(c, 6, 7, 238, 62, 31, looks::green(), true); }},
    // Progress bar of the run screen.
    {"main-run/prog-delim.png", Space::Units,
     [](Canvas& c) {
         roundedRect(c.cr, 0.5, 0.5, 3, c.h - 1, 1.5);
         verticalGradient(c.cr, 0, c.h, kWhite, kText, 0.95, 0.7);
         cairo_fill(c.cr);
     }},
    {"main-run/progress-yellow-begin.png", Space::Units, [](Canvas& c) { segment(c, kYellow, true, false); }},
    {"main-run/progress-red-mid.png", Space::Units, [](Canvas& c) { segment(c, kRed, false, false); }},
    {"main-run/progress-green-mid.png", Space::Units, [](Canvas& c) { segment(c, kGreen, false, false); }},
    {"main-run/progress-blue-end.png", Space::Units, [](Canvas& c) { segment(c, kBlue, false, true); }},
    // Music player.
    {"main-run/player-empty.png", Space::Units,
     [](Canvas& c) {
         auto body = [&](cairo_t* t) { roundedRect(t, 4, 4, c.w - 8, c.h - 8, 18); };
         body(c.cr);
         verticalGradient(c.cr, 0, c.h, Color::rgb(24, 84, 108), Color::rgb(6, 26, 42));
         cairo_fill(c.cr);
         const double cx = c.w / 2, cy = c.h / 2;
         // Nine rings like the grooves of a record, with radii from 60 to 148 in steps of 11,
         // alternating faint cyan and darker black. The dark disc drawn next, 56 in radius, forms
         // the label that the note sits on.
         for (int i = 0; i < 9; ++i) {
             cairo_arc(c.cr, cx, cy, 60 + i * 11, 0, 2 * M_PI);
             setColor(c.cr, i % 2 ? kBlack : kCyan, i % 2 ? 0.18 : 0.07);
             cairo_set_line_width(c.cr, 5);
             cairo_stroke(c.cr);
         }
         cairo_arc(c.cr, cx, cy, 56, 0, 2 * M_PI);
         setColor(c.cr, kNightLow, 0.7);
         cairo_fill(c.cr);
         placeIcon(c, icon::note, cx - 40, cy - 40, 80, kText, 0.85, 0.6);
         gloss(c, body, 0, c.h * 0.45, 0.1);
         roundedRect(c.cr, 4.75, 4.75, c.w - 9.5, c.h - 9.5, 18);
         setColor(c.cr, kCyan, 0.4);
         cairo_set_line_width(c.cr, 1.5);
         cairo_stroke(c.cr);
     }},
    {"main-run/play-musik-but.png", Space::Units, [](Canvas& c) { roundButton(c, icon::play, true); }},
    {"main-run/pause-musik-but.png", Space::Units, [](Canvas& c) { roundButton(c, icon::pause, true); }},
    {"main-run/next-musik-but.png", Space::Units, [](Canvas& c) { roundButton(c, icon::skipNext, false); }},
    {"main-run/prev-musik-but.png", Space::Units, [](Canvas& c) { roundButton(c, icon::skipPrev, false); }},
    // Slide to unlock.
    {"slide_unlock_back.png", Space::Units,
     [](Canvas& c) {
         groove(c, 36, 4, 438, 64, 32, 0.8);
         // Three arrows at x 400, 418 and 436 with alphas 0.2, 0.35 and 0.5: they grow stronger to
         // the right, which hints at the direction of the slide.
         for (int i = 0; i < 3; ++i)
             placeIcon(c, icon::chevronRight, 400 + i * 18, 26, 20, kText, 0.2 + 0.15 * i, 0);
     }},
    {"slide_unlock_button.png", Space::Units,
     [](Canvas& c) {
         glassBody(c, 3, 3, 84, 48, 24, {Color::rgb(244, 252, 252), Color::rgb(150, 196, 204)}, false);
         placeIcon(c, icon::chevronRight, 31, 13, 26, kDeepTeal, 1, 0.2);
     }},
    // History and results.
    {"logs/log-cell-back.png", Space::Units, [](Canvas& c) { rowBack(c, false); }},
    {"logs/log-cell-back-pressed.png", Space::Units, [](Canvas& c) { rowBack(c, true); }},
    {"logs/cell-date-back.png", Space::Units,
     [](Canvas& c) {
         auto body = [&](cairo_t* t) { roundedRect(t, 5, 5, 80, 80, 14); };
         shadow(c, body, 5, 0, 3, kBlack, 0.6);
         body(c.cr);
         verticalGradient(c.cr, 5, 85, Color::rgb(36, 120, 146), Color::rgb(12, 62, 86));
         cairo_fill(c.cr);
         // The strip at the top is a plain rectangle, so it is clipped to the body for rounded
         // corners. The clip has to end before the two binder rings, which start at y 1, above the
         // body's edge at 5.
         cairo_save(c.cr);
         body(c.cr);
         cairo_clip(c.cr);
         cairo_rectangle(c.cr, 5, 5, 80, 12);
         verticalGradient(c.cr, 5, 17, kCyan.lighter(0.2), kCyan.darker(0.2));
         cairo_fill(c.cr);
         cairo_restore(c.cr);
         for (double x : {28.0, 62.0}) {
             roundedRect(c.cr, x - 2.5, 1, 5, 11, 2.5);
             setColor(c.cr, kText);
             cairo_fill(c.cr);
         }
         gloss(c, body, 5, 45, 0.12);
         roundedRect(c.cr, 5.5, 5.5, 79, 79, 13.5);
         setColor(c.cr, kCyan, 0.5);
         cairo_set_line_width(c.cr, 1);
         cairo_stroke(c.cr);
     }},
    {"logs/cell-delete-button.png", Space::Units,
     [](Canvas& c) { glassBody(c, 3, 3, 94, 38, 10, looks::red(), false); }},
    {"logs/cell-distance.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::pin, 2, 1, 30, kText, 1, 0.55); }},
    // The middle column of a history row is the duration, the last one the pace.
    {"logs/cell-speed.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::stopwatch, 2, 1, 30, kText, 1, 0.55); }},
    {"logs/cell-pace.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::gauge, 2, 1, 30, kText, 1, 0.55); }},
    {"logs/rotating-button.png", Space::Units,
     [](Canvas& c) {
         cairo_arc(c.cr, 17, 17, 15, 0, 2 * M_PI);
         verticalGradient(c.cr, 2, 32, Color::rgb(255, 120, 104), Color::rgb(190, 32, 36));
         cairo_fill(c.cr);
         cairo_arc(c.cr, 17, 17, 14.5, 0, 2 * M_PI);
         setColor(c.cr, kWhite, 0.85);
         cairo_set_line_width(c.cr, 1.5);
         cairo_stroke(c.cr);
         placeIcon(c, icon::minus, 5, 5, 24, kWhite, 1, 0);
     }},
    {"logs/rotating-button-shadow.png", Space::Units,
     [](Canvas& c) {
         // The shadow is a picture of its own, with no offset to any side, so it suits the button
         // at whatever angle it is turned.
         shadow(
             c, [&](cairo_t* t) { cairo_arc(t, 19, 19, 14, 0, 2 * M_PI); }, 5, 0, 0, kBlack, 0.8);
     }},
    {"logs/ach-popup-back.png", Space::Units,
     [](Canvas& c) {
         const double cx = c.w / 2, cy = c.h - 315;
         radialGradient(c.cr, cx, cy, 0, c.w * 0.55, Color::rgb(0, 10, 18), Color::rgb(0, 10, 18), 0.8, 0);
         cairo_paint(c.cr);
         // Eighteen rays, 20 degrees apart and about 8 degrees wide, are collected into one path.
         // The gradient set after the loop ends at the same radius as the rays, so they fade out
         // towards their tips.
         for (int i = 0; i < 18; ++i) {
             const double a = 2 * M_PI * i / 18;
             cairo_move_to(c.cr, cx, cy);
             cairo_arc(c.cr, cx, cy, c.w * 0.52, a, a + 0.14);
             cairo_close_path(c.cr);
         }
         radialGradient(c.cr, cx, cy, 40, c.w * 0.52, kGoldHi, kGoldHi, 0.22, 0);
         cairo_fill(c.cr);
     }},
    {"logs/ach-popup-achback.png", Space::Units,
     [](Canvas& c) {
         auto body = [&](cairo_t* t) { roundedRect(t, 8, 6, 234, 194, 20); };
         shadow(c, body, 10, 0, 4, kBlack, 0.7);
         shadow(c, body, 8, 0, 0, kGoldHi, 0.35);
         body(c.cr);
         verticalGradient(c.cr, 6, 200, Color::rgb(246, 252, 252), Color::rgb(188, 222, 226));
         cairo_fill(c.cr);
         radialGradient(c.cr, 125, 75, 0, 80, kGoldHi, kGoldHi, 0.45, 0);
         cairo_fill(c.cr);
         fadingLine(c, 30, 130, 190, kDeepTeal, 0.3, 1);
         roundedRect(c.cr, 9, 7, 232, 192, 19);
         setColor(c.cr, kGold, 0.8);
         cairo_set_line_width(c.cr, 2);
         cairo_stroke(c.cr);
     }},
    {"logs/ach-popup-button.png", Space::Units,
     [](Canvas& c) { glassBody(c, 4, 4, 122, 40, 20, looks::facebook(), false); }},
    {"logs/ach-popup-button-pressed.png", Space::Units,
     [](Canvas& c) { glassBody(c, 4, 4, 122, 40, 20, looks::facebook(), true); }},
    {"no-map-image.png", Space::Units,
     [](Canvas& c) {
         auto body = [&](cairo_t* t) { roundedRect(t, 3, 3, c.w - 6, c.h - 6, 12); };
         body(c.cr);
         verticalGradient(c.cr, 0, c.h, kPanel, kNightLow);
         cairo_fill(c.cr);
         // The dash pattern is set between save and restore, so the circles and icons drawn
         // afterwards get solid lines.
         cairo_save(c.cr);
         body(c.cr);
         const double dash[] = {7, 5};
         cairo_set_dash(c.cr, dash, 2, 0);
         setColor(c.cr, kCyan, 0.55);
         cairo_set_line_width(c.cr, 2);
         cairo_stroke(c.cr);
         cairo_restore(c.cr);
         placeIcon(c, icon::mapFold, c.w / 2 - 45, c.h / 2 - 45, 90, kText, 0.6, 0.5);
         // The badge's centre is 34 right of and 30 below the middle. The cross starts at 24 and
         // 20 with a side of 20, so the two share that centre.
         cairo_arc(c.cr, c.w / 2 + 34, c.h / 2 + 30, 14, 0, 2 * M_PI);
         setColor(c.cr, kRed);
         cairo_fill(c.cr);
         placeIcon(c, icon::cross, c.w / 2 + 24, c.h / 2 + 20, 20, kWhite, 1, 0);
     }},
    // Achievements.
    {"achievements/%d.png", Space::Units, [](Canvas& c) { medalPicture(c, Metal::Gold); }},
    {"achievements/%dp.png", Space::Units, [](Canvas& c) { medalPicture(c, Metal::Silver); }},
    {"achievements/locked.png", Space::Units, [](Canvas& c) { medalPicture(c, Metal::Locked); }},
    {"%d.jpg", Space::Units, [](Canvas& c) { sharePicture(c, Metal::Gold); }},
    {"%dp.jpg", Space::Units, [](Canvas& c) { sharePicture(c, Metal::Silver); }},
    // Main menu.
    {"mainmenu-cell.png", Space::Units,
     [](Canvas& c) {
         auto body = [&](cairo_t* t) { roundedRect(t, 8, 6, c.w - 16, c.h - 16, 28); };
         shadow(c, body, 12, 0, 5, kBlack, 0.7);
         body(c.cr);
         verticalGradient3(c.cr, 6, c.h - 10, Color::rgb(30, 108, 134), Color::rgb(14, 64, 88), Color::rgb(8, 40, 60));
         cairo_fill(c.cr);
         cairo_save(c.cr);
         body(c.cr);
         cairo_clip(c.cr);
         radialGradient(c.cr, c.w / 2, 60, 0, 120, kCyan, kCyan, 0.3, 0);
         cairo_paint(c.cr);
         cairo_restore(c.cr);
         gloss(c, body, 6, 200, 0.1);
         fadingLine(c, 40, 148, c.w - 80, kCyan, 0.35, 1.2);
         roundedRect(c.cr, 8.75, 6.75, c.w - 17.5, c.h - 17.5, 27);
         verticalGradient(c.cr, 6, c.h, kCyan, kCyan, 0.75, 0.15);
         cairo_set_line_width(c.cr, 1.5);
         cairo_stroke(c.cr);
     }},
    {"main-menu/upbarmask.png", Space::Units,
     [](Canvas& c) {
         cairo_t* cr = c.cr;
         // A pill with a window cut out of it: the even-odd rule leaves the second outline, 410 x
         // 46, transparent, so a bar placed beneath shows through. The rule is set inside the
         // lambda because the shadow needs the same hole on whatever context it draws.
         auto frame = [&](cairo_t* t) {
             roundedRect(t, 3, 3, c.w - 6, c.h - 6, (c.h - 6) / 2);
             roundedRect(t, 15, 9, 410, 46, 23);
             cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
         };
         shadow(c, frame, 4, 0, 2, kBlack, 0.6);
         frame(cr);
         verticalGradient(cr, 3, c.h - 3, Color::rgb(70, 140, 160), Color::rgb(14, 60, 80));
         cairo_fill(cr);
         // Back to the default rule before the shapes that follow, which are single outlines.
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
         // The window's inner shadow and glass, over the bar.
         innerShadow(
             c, [&](cairo_t* t) { roundedRect(t, 15, 9, 410, 46, 23); }, 6, 2, 0.6);
         gloss(
             c, [&](cairo_t* t) { roundedRect(t, 15, 9, 410, 46, 23); }, 9, 32, 0.22);
         roundedRect(cr, 3.5, 3.5, c.w - 7, c.h - 7, (c.h - 7) / 2);
         setColor(cr, kCyan, 0.6);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
     }},
    {"main-menu/progress-bar.png", Space::Units,
     [](Canvas& c) {
         roundedRect(c.cr, 0, 0, c.w, c.h, c.h / 2);
         verticalGradient(c.cr, 0, c.h, Color::rgb(150, 236, 150), Color::rgb(28, 150, 120));
         cairo_fill(c.cr);
         cairo_save(c.cr);
         // The fill has used up the path, so the pill is built again as a clip that trims the
         // slanted stripes. They start at -c.h because a stripe moves right by the full height as
         // it rises.
         roundedRect(c.cr, 0, 0, c.w, c.h, c.h / 2);
         cairo_clip(c.cr);
         cairo_set_line_width(c.cr, 7);
         for (double x = -c.h; x < c.w + c.h; x += 16) {
             cairo_move_to(c.cr, x, c.h);
             cairo_line_to(c.cr, x + c.h, 0);
         }
         setColor(c.cr, kWhite, 0.1);
         cairo_stroke(c.cr);
         cairo_restore(c.cr);
     }},
    {"main-menu/progress-shadow.png", Space::Units,
     [](Canvas& c) {
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
         cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
         cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
         cairo_set_source(c.cr, p);
         cairo_rectangle(c.cr, 0, 0, c.w, c.h);
         cairo_fill(c.cr);
         cairo_pattern_destroy(p);
     }},
    {"main-menu/progress-icon.png", Space::Units,
     [](Canvas& c) {
         auto disc = [&](cairo_t* t) { cairo_arc(t, 20, 20, 17, 0, 2 * M_PI); };
         shadow(c, disc, 4, 0, 2, kBlack, 0.6);
         disc(c.cr);
         verticalGradient(c.cr, 3, 37, kWhite, Color::rgb(180, 226, 230));
         cairo_fill(c.cr);
         placeIcon(c, icon::runner, 7, 6, 27, kDeepTeal, 1, 0);
     }},
    {"main-menu/progress-slider.png", Space::Units,
     [](Canvas& c) {
         auto tick = [&](cairo_t* t) { roundedRect(t, 5, 3, 6, 26, 3); };
         shadow(c, tick, 4, 0, 0, kCyan, 0.9);
         tick(c.cr);
         setColor(c.cr, kWhite);
         cairo_fill(c.cr);
     }},
    {"main-menu/tips-button.png", Space::Units,
     [](Canvas& c) {
         iconButton(c, {Color::rgb(255, 216, 96), Color::rgb(204, 140, 20)}, icon::bulb, false, 34);
     }},
    {"main-menu/tips-button-pressed.png", Space::Units,
     [](Canvas& c) {
         iconButton(c, {Color::rgb(255, 216, 96), Color::rgb(204, 140, 20)}, icon::bulb, true, 34);
     }},
    {"main-menu/tips-button-locked.png", Space::Units,
     [](Canvas& c) {
         iconButton(c, looks::slate(), icon::bulb, false, 34);
         placeIcon(c, icon::lock, 104, 26, 20, kText, 1, 0.6);
     }},
    {"main-menu/tips-button-locked-pressed.png", Space::Units,
     [](Canvas& c) {
         iconButton(c, looks::slate(), icon::bulb, true, 34);
         // The lock is placed by hand, so it has to repeat the 1.5 shift that iconButton gives the
         // bulb when pressed: 26 becomes 27.5.
         placeIcon(c, icon::lock, 104, 27.5, 20, kText, 1, 0.6);
     }},
    {"button-moreapps-counter.png", Space::Units, counter},
    {"logo.png", Space::Units, logo},
    {"delimiter.png", Space::Units,
     [](Canvas& c) {
         fadingLine(c, 0, 0.5, c.w, kBlack, 0.55, 1.5);
         fadingLine(c, 0, 2, c.w, kCyan, 0.45, 1.5);
     }},
    {"delimiter-nice.png", Space::Units,
     [](Canvas& c) {
         fadingLine(c, 0, 2.5, c.w, kBlack, 0.5, 1.5);
         fadingLine(c, 0, 4, c.w, kCyan, 0.5, 1.5);
         // The glow's radius of 120 is far more than the picture's height of 8, so what shows is a
         // streak that fades to both sides, from x 100 to 340 around the middle at 220.
         radialGradient(c.cr, c.w / 2, 4, 0, 120, kCyan, kCyan, 0.5, 0);
         cairo_rectangle(c.cr, 0, 0, c.w, c.h);
         cairo_fill(c.cr);
     }},
    // Lists and cells.
    {"cell-arrow.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::chevronRight, -6, 0, 32, kText, 0.9, 0.5); }},
    {"tip-locker.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::lock, 0, 3, 26, kText, 0.9, 0.55); }},
    {"tip-icon.png", Space::Units,
     [](Canvas& c) {
         auto disc = [&](cairo_t* t) { cairo_arc(t, 26, 25, 22, 0, 2 * M_PI); };
         shadow(c, disc, 5, 0, 2, kBlack, 0.6);
         disc(c.cr);
         verticalGradient(c.cr, 3, 47, Color::rgb(255, 222, 110), Color::rgb(214, 146, 24));
         cairo_fill(c.cr);
         gloss(c, disc, 3, 25, 0.35);
         placeIcon(c, icon::bulb, 11, 10, 30, kWhite, 1, 0.35);
     }},
    {"musik-select-cell.png", Space::Units, [](Canvas& c) { rowBack(c, false); }},
    {"musik-select-cell-pressed.png", Space::Units, [](Canvas& c) { rowBack(c, true); }},
    {"radio-but.png", Space::Units,
     [](Canvas& c) {
         auto disc = [&](cairo_t* t) { cairo_arc(t, 18, 18, 15, 0, 2 * M_PI); };
         shadow(c, disc, 5, 0, 0, kCyan, 0.8);
         disc(c.cr);
         verticalGradient(c.cr, 3, 33, kCyan.lighter(0.2), kDeepTeal);
         cairo_fill(c.cr);
         placeIcon(c, icon::check, 6, 6, 24, kWhite, 1, 0.3);
     }},
    // Buttons.
    {"long-but.png", Space::Units, [](Canvas& c) { longButton(c, looks::teal(), false); }},
    {"long-but-pressed.png", Space::Units, [](Canvas& c) { longButton(c, looks::teal(), true); }},
    {"long-but-red.png", Space::Units, [](Canvas& c) { longButton(c, looks::red(), false); }},
    {"long-but-red-pressed.png", Space::Units, [](Canvas& c) { longButton(c, looks::red(), true); }},
    {"long-but-fb.png", Space::Units,
     [](Canvas& c) {
         longButton(c, looks::facebook(), false);
         placeIcon(c, icon::letterF, 22, 15, 36, kWhite, 1, 0.4);
     }},
    {"long-but-fb-pressed.png", Space::Units,
     [](Canvas& c) {
         longButton(c, looks::facebook(), true);
         // The pressed letter sits at 16.5 instead of 15, the same 1.5 that the icon buttons move
         // by, and takes the duller text colour.
         placeIcon(c, icon::letterF, 22, 16.5, 36, kText, 1, 0.4);
     }},
    {"fb-skip-button.png", Space::Units, [](Canvas& c) { glassBody(c, 4, 4, 112, 34, 17, looks::slate(), false); }},
    {"fb-skip-button-pressed.png", Space::Units,
     [](Canvas& c) { glassBody(c, 4, 4, 112, 34, 17, looks::slate(), true); }},
    // Popups.
    {"popup-but-cancel.png", Space::Units, [](Canvas& c) { popupButton(c, looks::slate(), false); }},
    {"popup-but-cancel-pressed.png", Space::Units, [](Canvas& c) { popupButton(c, looks::slate(), true); }},
    {"popup-but-ok.png", Space::Units, [](Canvas& c) { popupButton(c, looks::cyan(), false); }},
    {"popup-but-ok-pressed.png", Space::Units, [](Canvas& c) { popupButton(c, looks::cyan(), true); }},
    {"popup-but.png", Space::Units, [](Canvas& c) { popupButton(c, looks::teal(), false); }},
    {"popup-but-pressed.png", Space::Units, [](Canvas& c) { popupButton(c, looks::teal(), true); }},
    {"popup-close-but.png", Space::Units,
     [](Canvas& c) {
         auto disc = [&](cairo_t* t) { cairo_arc(t, 22, 21, 17, 0, 2 * M_PI); };
         shadow(c, disc, 4, 0, 2, kBlack, 0.7);
         disc(c.cr);
         verticalGradient(c.cr, 4, 38, Color::rgb(50, 80, 96), Color::rgb(10, 28, 40));
         cairo_fill(c.cr);
         // Half the 1.5-wide stroke falls on each side of the radius 16.25, so the rim covers 15.5
         // to 17 and ends flush with the disc.
         cairo_arc(c.cr, 22, 21, 16.25, 0, 2 * M_PI);
         setColor(c.cr, kCyan, 0.7);
         cairo_set_line_width(c.cr, 1.5);
         cairo_stroke(c.cr);
         placeIcon(c, icon::cross, 11, 10, 22, kText, 1, 0);
     }},
    {"activity-point.png", Space::Units,
     [](Canvas& c) {
         cairo_arc(c.cr, 5, 5, 4.5, 0, 2 * M_PI);
         // The gradient's centre is up and to the left of the disc's, at (4, 4) against (5, 5),
         // which makes the dot look like a small lit ball.
         radialGradient(c.cr, 4, 4, 0, 5, kWhite, kCyan);
         cairo_fill(c.cr);
     }},
    // Switch and select controls.
    {"radio-but-back.png", Space::Units,
     [](Canvas& c) {
         groove(c, 4, 4, 172, 52, 26, 0.85);
         roundedRect(c.cr, 4.5, 4.5, 171, 51, 25.5);
         setColor(c.cr, kCyan, 0.35);
         cairo_set_line_width(c.cr, 1);
         cairo_stroke(c.cr);
     }},
    {"radio-but-slide.png", Space::Units,
     [](Canvas& c) {
         auto disc = [&](cairo_t* t) { cairo_arc(t, 27, 26, 22, 0, 2 * M_PI); };
         shadow(c, disc, 5, 0, 3, kBlack, 0.7);
         disc(c.cr);
         // The bright spot lies up and to the left of the knob's centre, as if lit from there.
         // With a radius of 22 the knob is 44 across, 8 less than the 52-high groove it slides in.
         radialGradient(c.cr, 22, 18, 2, 30, kWhite, Color::rgb(150, 192, 200));
         cairo_fill(c.cr);
         cairo_arc(c.cr, 27, 26, 21.5, 0, 2 * M_PI);
         setColor(c.cr, Color::rgb(40, 90, 104), 0.8);
         cairo_set_line_width(c.cr, 1);
         cairo_stroke(c.cr);
         cairo_arc(c.cr, 27, 26, 8, 0, 2 * M_PI);
         radialGradient(c.cr, 27, 26, 0, 8, kCyan, kDeepTeal);
         cairo_fill(c.cr);
     }},
    // The segments' bodies cover x 46 to 432 and, raised or not, y 10 to 78.
    {"selectorControlBack.png", Space::Units, [](Canvas& c) { groove(c, 38, 4, 402, 82, 30, 0.7); }},
    {"selectorControlOff-left.png", Space::Units, [](Canvas& c) { selector(c, true, false); }},
    {"selectorControlOff-right.png", Space::Units, [](Canvas& c) { selector(c, false, false); }},
    {"selectorControlOn-left.png", Space::Units, [](Canvas& c) { selector(c, true, true); }},
    {"selectorControlOn-right.png", Space::Units, [](Canvas& c) { selector(c, false, true); }},
    // Volume.
    {"volume-off.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::speakerOff, 3, 3, 38, kText, 1, 0.55); }},
    {"volume-on.png", Space::Units, [](Canvas& c) { placeIcon(c, icon::speakerOn, 3, 3, 38, kText, 1, 0.55); }},
    {"volume-progress-back.png", Space::Units, [](Canvas& c) { groove(c, 0, 2, c.w, 18, 9, 0.85); }},
    {"volume-progress.png", Space::Units,
     [](Canvas& c) {
         roundedRect(c.cr, 0, 0, c.w, c.h, c.h / 2);
         verticalGradient(c.cr, 0, c.h, kCyan.lighter(0.4), kDeepTeal.lighter(0.1));
         cairo_fill(c.cr);
         // The shine covers the straight part between the rounded ends: it starts at half the
         // height, 7, and is 24 - 14 = 10 wide.
         cairo_rectangle(c.cr, c.h / 2, 2, c.w - c.h, 1.5);
         setColor(c.cr, kWhite, 0.6);
         cairo_fill(c.cr);
     }},
    {"volume-progress-mask.png", Space::Units,
     [](Canvas& c) {
         // Scale marks under the volume track, every tenth.
         for (int i = 0; i <= 10; ++i) {
             // Eleven marks, 30 units apart, from x 86 to 386. Those at 0, 5 and 10 (x 86, 236 and
             // 386) are longer and stronger.
             const double x = 86 + 30 * i;
             roundedRect(c.cr, x - 1, 70, 2, i % 5 == 0 ? 10 : 6, 1);
             setColor(c.cr, kText, i % 5 == 0 ? 0.5 : 0.3);
             cairo_fill(c.cr);
         }
     }},
    // Sharing.
    {"share/share-input-back.png", Space::Units,
     [](Canvas& c) {
         groove(c, 6, 6, c.w - 12, c.h - 12, 16, 0.8);
         roundedRect(c.cr, 6.5, 6.5, c.w - 13, c.h - 13, 15.5);
         setColor(c.cr, kCyan, 0.45);
         cairo_set_line_width(c.cr, 1.2);
         cairo_stroke(c.cr);
     }},
    {"share/share-soc-back.png", Space::Units, [](Canvas& c) { groove(c, 4, 4, c.w - 8, c.h - 8, 34, 0.7); }},
    {"facebook-active.png", Space::Units, [](Canvas& c) { smallSocial(c, true, true); }},
    {"facebook-inactive.png", Space::Units, [](Canvas& c) { smallSocial(c, true, false); }},
    {"twitter-active.png", Space::Units, [](Canvas& c) { smallSocial(c, false, true); }},
    {"twitter-inactive.png", Space::Units, [](Canvas& c) { smallSocial(c, false, false); }},
};

#undef SIDE

} // namespace

// Goes through the table in order and returns the first row with exactly this name, or null if
// there is none, so callers must check. A numbered picture is found by its pattern:
// "achievements/%d.png" matches, "achievements/5.png" does not. The pointer refers to the static
// table and must not be freed.
const Recipe* findRecipe(std::string_view name)
{
    for (const Recipe& r : kRecipes)
        if (r.name == name)
            return &r;
    return nullptr;
}

// Together with recipesEnd this lets other code walk the table, which is otherwise private to the
// unnamed namespace.
const Recipe* recipesBegin() { return std::begin(kRecipes); }
// Points one past the last row, so it serves as a limit for a loop and must not be dereferenced.
const Recipe* recipesEnd() { return std::end(kRecipes); }

} // namespace art
