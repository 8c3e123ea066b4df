/*
 * Draws icons as cairo paths in a 100 x 100 box with y growing downwards, using the source colour
 * already set. placeIcon maps that box to a position and size, and runs the icon function for an
 * optional glow, an optional shadow and then the picture itself. Icons build up fills and strokes
 * and cut details out with the knockout helpers, so a cut has to come after the shapes it goes
 * through. signalBars uses the same box but sets its own colours.
 */
#include "Icons.h"

#include <cmath>

namespace art {

namespace {

struct Pt {
    double x, y;
};

void polyline(cairo_t* cr, std::initializer_list<Pt> pts)
{
    bool first = true;
    for (Pt p : pts) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
}

// Uses up the path. Round caps reach lw / 2 past each end, so a line shows longer than its
// coordinates.
void roundStroke(cairo_t* cr, double lw)
{
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Punches the current path out of what is drawn so far (icons are drawn into a
// group, so this only cuts the icon).
void knockoutStroke(cairo_t* cr, double lw)
{
    // The restore brings back the operator and line settings but not the path, which the stroke
    // has used up.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundStroke(cr, lw);
    cairo_restore(cr);
}

void knockoutFill(cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

struct Limb {
    Pt a, b, c;
};

// Limbs carry their own starting points, so moving the neck or hip means moving those too. The
// poses below start legs at the hip and arms 2 or 3 units under the neck.
struct Pose {
    Pt head;
    Pt neck;
    Pt hip;
    Limb backArm, frontArm, backLeg, frontLeg;
};

// A figure of round strokes. The far limbs are drawn paler behind the body and
// the near limbs are cut free of it by a thin gap, so the pose reads at small
// sizes.
void figure(cairo_t* cr, const Pose& p)
{
    const double lw = 10;
    auto limb = [&](const Limb& l) { polyline(cr, {l.a, l.b, l.c}); };
    // Popping the group replaces the source, so the caller's colour is held here and set again
    // afterwards.
    cairo_pattern_t* colour = cairo_pattern_reference(cairo_get_source(cr));
    // Both far limbs are painted as one group at 0.6, so an overlap gets no darker.
    cairo_push_group(cr);
    limb(p.backArm);
    roundStroke(cr, lw - 1);
    limb(p.backLeg);
    roundStroke(cr, lw);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_set_source(cr, colour);
    cairo_pattern_destroy(colour);
    polyline(cr, {p.neck, p.hip});
    // Cutting 18 wide and then drawing 13 leaves a gap of 2.5 units on each side. Stroking uses up
    // the path, so it is built twice.
    knockoutStroke(cr, lw + 8);
    polyline(cr, {p.neck, p.hip});
    roundStroke(cr, lw + 3);
    // The near leg and arm follow the torso so that their gaps, 3 and 3.5 units a side, cut into
    // it.
    limb(p.frontLeg);
    knockoutStroke(cr, lw + 6);
    limb(p.frontLeg);
    roundStroke(cr, lw);
    limb(p.frontArm);
    knockoutStroke(cr, lw + 6);
    limb(p.frontArm);
    roundStroke(cr, lw - 1);
    cairo_arc(cr, p.head.x, p.head.y, 10, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

namespace icon {

// Points run head, neck, hip, back arm, front arm, back leg, front leg. The head is 21 units ahead
// of the hip, the strongest lean of the four poses, and the back foot is lifted to y = 78 against
// 86 in front.
void runner(cairo_t* cr)
{
    figure(cr, {{64, 13},
                {57, 29},
                {43, 55},
                {{57, 31}, {42, 38}, {33, 50}},
                {{57, 31}, {71, 42}, {83, 33}},
                {{43, 55}, {35, 73}, {16, 78}},
                {{43, 55}, {64, 62}, {60, 86}}});
}

void jogger(cairo_t* cr)
{
    figure(cr, {{60, 13},
                {55, 29},
                {46, 57},
                {{55, 31}, {43, 41}, {38, 54}},
                {{55, 31}, {66, 43}, {75, 36}},
                {{46, 57}, {39, 73}, {26, 84}},
                {{46, 57}, {60, 69}, {57, 88}}});
}

// Nearly upright: the head leads the hip by 3 units and both feet stand level at y = 89.
void walker(cairo_t* cr)
{
    figure(cr, {{53, 12},
                {52, 28},
                {50, 58},
                {{52, 31}, {45, 45}, {42, 58}},
                {{52, 31}, {58, 45}, {64, 57}},
                {{50, 58}, {45, 74}, {37, 89}},
                {{50, 58}, {57, 74}, {64, 89}}});
}

// The feet stay almost level, at y = 89 and 88, but the arms bend more than the walker's and the
// lean grows to 8 units.
void fastWalker(cairo_t* cr)
{
    figure(cr, {{57, 12},
                {54, 28},
                {49, 58},
                {{54, 31}, {42, 38}, {37, 49}},
                {{54, 31}, {64, 42}, {74, 33}},
                {{49, 58}, {42, 75}, {29, 89}},
                {{49, 58}, {60, 74}, {71, 88}}});
}

void stopwatch(cairo_t* cr)
{
    cairo_arc(cr, 50, 57, 33, 0, 2 * M_PI);
    roundStroke(cr, 9);
    roundedRect(cr, 41, 8, 18, 9, 3);
    cairo_fill(cr);
    polyline(cr, {{50, 17}, {50, 24}});
    roundStroke(cr, 7);
    // The button starts 40.5 units from the dial's centre and its round cap reaches 3.5 further
    // in, just enough to meet the ring's outer edge at 37.5.
    polyline(cr, {{76, 26}, {82, 20}});
    roundStroke(cr, 7);
    polyline(cr, {{50, 57}, {50, 36}});
    roundStroke(cr, 7);
    polyline(cr, {{50, 57}, {63, 64}});
    roundStroke(cr, 6);
}

void pin(cairo_t* cr)
{
    // Angles grow clockwise on screen, so the arc runs from lower left over the top to lower
    // right. The lines to and from (50, 93) form the point.
    cairo_arc(cr, 50, 38, 27, M_PI * 0.85, M_PI * 2.15);
    cairo_line_to(cr, 50, 93);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 50, 38, 10.5, 0, 2 * M_PI);
    knockoutFill(cr);
}

void gauge(cairo_t* cr)
{
    cairo_arc(cr, 50, 60, 38, M_PI * 0.80, M_PI * 2.20);
    roundStroke(cr, 8);
    for (int i = 0; i <= 6; ++i) {
        // Seven ticks, 42 degrees apart, share the sweep of the arc above; i = 3 gives 1.5 pi, the
        // tick pointing straight up.
        const double a = M_PI * (0.80 + 1.40 * i / 6.0);
        polyline(cr, {{50 + 27 * std::cos(a), 60 + 27 * std::sin(a)}, {50 + 22 * std::cos(a), 60 + 22 * std::sin(a)}});
        roundStroke(cr, 4.5);
    }
    const double n = M_PI * 1.75;
    polyline(cr, {{50, 60}, {50 + 28 * std::cos(n), 60 + 28 * std::sin(n)}});
    roundStroke(cr, 7);
    cairo_arc(cr, 50, 60, 8, 0, 2 * M_PI);
    cairo_fill(cr);
}

void lock(cairo_t* cr)
{
    cairo_move_to(cr, 31, 50);
    cairo_line_to(cr, 31, 36);
    // The arc starts at x = 50 - 19 = 31, where the left leg ends, so the shackle is one smooth
    // stroke. Its ends at y = 50 vanish under the body, which starts at 45.
    cairo_arc(cr, 50, 36, 19, M_PI, 2 * M_PI);
    cairo_line_to(cr, 69, 50);
    roundStroke(cr, 10);
    roundedRect(cr, 20, 45, 60, 46, 9);
    cairo_fill(cr);
    cairo_arc(cr, 50, 63, 6.5, 0, 2 * M_PI);
    knockoutFill(cr);
    polyline(cr, {{50, 66}, {50, 78}});
    knockoutStroke(cr, 6);
}

void padlockSmall(cairo_t* cr) { lock(cr); }

void note(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 31, 76);
    cairo_rotate(cr, -0.45);
    // Stretching inside the rotation gives a tilted oval with radii 13.5 and 10. The path keeps
    // its shape after the restore, so the fill can follow it.
    cairo_scale(cr, 1.35, 1.0);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 71, 68);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, 1.35, 1.0);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    polyline(cr, {{42, 74}, {42, 24}});
    roundStroke(cr, 7);
    polyline(cr, {{82, 66}, {82, 16}});
    roundStroke(cr, 7);
    cairo_move_to(cr, 39, 20);
    cairo_line_to(cr, 85, 10);
    cairo_line_to(cr, 85, 24);
    cairo_line_to(cr, 39, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void gear(cairo_t* cr)
{
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // Sixteen arcs of 22.5 degrees alternate between tooth tip and root, the first running
        // from -7.9 to 14.6 degrees. cairo joins each arc to the one before with a straight line,
        // which forms the tooth flanks.
        const double a0 = 2 * M_PI * i / (teeth * 2) - M_PI / (teeth * 2) * 0.7;
        const double a1 = 2 * M_PI * (i + 1) / (teeth * 2) - M_PI / (teeth * 2) * 0.7;
        const double r = (i % 2 == 0) ? 44 : 33;
        cairo_arc(cr, 50, 50, r, a0, a1);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 50, 50, 14, 0, 2 * M_PI);
    knockoutFill(cr);
}

void chevronLeft(cairo_t* cr)
{
    polyline(cr, {{64, 16}, {32, 50}, {64, 84}});
    roundStroke(cr, 14);
}

void chevronRight(cairo_t* cr)
{
    // Mirrors chevronLeft about the middle: each x is 100 minus its counterpart, so keep the two
    // in step.
    polyline(cr, {{36, 16}, {68, 50}, {36, 84}});
    roundStroke(cr, 14);
}

void play(cairo_t* cr)
{
    polyline(cr, {{30, 18}, {30, 82}, {82, 50}});
    cairo_close_path(cr);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fill keeps the path for the stroke, whose half width of 4 pushes the edges out and
    // rounds the corners: the left side moves from 30 to 26.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void pause(cairo_t* cr)
{
    roundedRect(cr, 22, 16, 20, 68, 5);
    roundedRect(cr, 58, 16, 20, 68, 5);
    cairo_fill(cr);
}

void skipNext(cairo_t* cr)
{
    polyline(cr, {{16, 22}, {16, 78}, {60, 50}});
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    roundedRect(cr, 66, 20, 14, 60, 4);
    cairo_fill(cr);
}

void skipPrev(cairo_t* cr)
{
    // Mirrors skipNext about x = 50: the tip at 60 becomes 40, and the bar from 66 to 80 becomes
    // 20 to 34.
    polyline(cr, {{84, 22}, {84, 78}, {40, 50}});
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    roundedRect(cr, 20, 20, 14, 60, 4);
    cairo_fill(cr);
}

void home(cairo_t* cr)
{
    polyline(cr, {{12, 50}, {50, 16}, {88, 50}});
    roundStroke(cr, 10);
    // The gable runs about 4 units below the roof stroke, leaving a thin line between them.
    cairo_move_to(cr, 24, 50);
    cairo_line_to(cr, 50, 27);
    cairo_line_to(cr, 76, 50);
    cairo_line_to(cr, 76, 86);
    cairo_line_to(cr, 24, 86);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, 42, 60, 16, 26, 3);
    knockoutFill(cr);
}

void list(cairo_t* cr)
{
    for (int i = 0; i < 3; ++i) {
        const double y = 25 + 25 * i;
        cairo_arc(cr, 18, y, 7, 0, 2 * M_PI);
        cairo_fill(cr);
        polyline(cr, {{36, y}, {86, y}});
        roundStroke(cr, 10);
    }
}

void bulb(cairo_t* cr)
{
    cairo_arc(cr, 50, 38, 27, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, 62, 70);
    cairo_line_to(cr, 38, 70);
    cairo_close_path(cr);
    cairo_fill(cr);
    polyline(cr, {{39, 79}, {61, 79}});
    roundStroke(cr, 7);
    polyline(cr, {{43, 89}, {57, 89}});
    roundStroke(cr, 7);
    cairo_arc(cr, 41, 32, 10, M_PI * 1.05, M_PI * 1.6);
    knockoutStroke(cr, 5);
}

void link(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -M_PI / 4);
    // Radius 14 is half the height, so each link has semicircular ends. The two overlap from -6 to
    // 6 around the rotated origin.
    roundedRect(cr, -40, -14, 46, 28, 14);
    roundStroke(cr, 9);
    roundedRect(cr, -6, -14, 46, 28, 14);
    roundStroke(cr, 9);
    cairo_restore(cr);
}

void gift(cairo_t* cr)
{
    roundedRect(cr, 18, 46, 64, 42, 5);
    cairo_fill(cr);
    roundedRect(cr, 12, 32, 76, 16, 4);
    cairo_fill(cr);
    polyline(cr, {{50, 32}, {50, 88}});
    knockoutStroke(cr, 7);
    // Clears y = 47 to 51, parting lid from box. The bow comes after the cuts because the vertical
    // one, with its cap, reaches up to 28.5 and would bite into it.
    polyline(cr, {{10, 49}, {90, 49}});
    knockoutStroke(cr, 4);
    cairo_move_to(cr, 50, 30);
    cairo_curve_to(cr, 36, 8, 20, 18, 32, 28);
    cairo_move_to(cr, 50, 30);
    cairo_curve_to(cr, 64, 8, 80, 18, 68, 28);
    roundStroke(cr, 7);
}

void envelope(cairo_t* cr)
{
    roundedRect(cr, 10, 24, 80, 54, 8);
    cairo_fill(cr);
    polyline(cr, {{14, 30}, {50, 56}, {86, 30}});
    knockoutStroke(cr, 7);
}

void star(cairo_t* cr)
{
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between radius 44 and 19, starting straight up
        // at (50, 10). The lower tips reach just 35.6 below the centre, so placing it at y = 54
        // makes the star span 10 to about 90.
        const double a = -M_PI / 2 + M_PI * i / 5;
        const double r = (i % 2 == 0) ? 44 : 19;
        const double x = 50 + r * std::cos(a), y = 54 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void grid(cairo_t* cr)
{
    for (int i = 0; i < 4; ++i)
        roundedRect(cr, 14 + (i % 2) * 40, 14 + (i / 2) * 40, 32, 32, 8);
    cairo_fill(cr);
}

void help(cairo_t* cr)
{
    cairo_arc(cr, 50, 50, 40, 0, 2 * M_PI);
    roundStroke(cr, 8);
    cairo_arc(cr, 50, 40, 13, M_PI * 1.0, M_PI * 2.25);
    cairo_curve_to(cr, 54, 52, 50, 54, 50, 62);
    roundStroke(cr, 9);
    cairo_arc(cr, 50, 76, 5.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

void medal(cairo_t* cr)
{
    cairo_move_to(cr, 26, 8);
    cairo_line_to(cr, 44, 8);
    cairo_line_to(cr, 56, 38);
    cairo_line_to(cr, 42, 42);
    cairo_close_path(cr);
    cairo_move_to(cr, 74, 8);
    cairo_line_to(cr, 56, 8);
    cairo_line_to(cr, 44, 38);
    cairo_line_to(cr, 58, 42);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Clearing radius 27 before filling 24 leaves a 3-unit ring between ribbon and disc.
    cairo_arc(cr, 50, 64, 27, 0, 2 * M_PI);
    knockoutFill(cr);
    cairo_arc(cr, 50, 64, 24, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 50, 65);
    cairo_scale(cr, 0.32, 0.32);
    // Brings the star's centre to the origin before scaling, so it lands at (50, 65) with tips 14
    // units out, inside the 24-unit disc.
    cairo_translate(cr, -50, -54);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + M_PI * i / 5;
        const double r = (i % 2 == 0) ? 44 : 19;
        const double x = 50 + r * std::cos(a), y = 54 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    knockoutFill(cr);
}

void pencil(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // Drawn upright with the point down, the pencil ends up with its point at lower left, near
    // (20, 80).
    cairo_rotate(cr, M_PI / 4);
    roundedRect(cr, -10, -42, 20, 58, 3);
    cairo_fill(cr);
    cairo_move_to(cr, -10, 22);
    cairo_line_to(cr, 10, 22);
    cairo_line_to(cr, 0, 42);
    cairo_close_path(cr);
    cairo_fill(cr);
    polyline(cr, {{-12, -30}, {12, -30}});
    knockoutStroke(cr, 4);
    cairo_restore(cr);
}

void hamburger(cairo_t* cr)
{
    for (int i = 0; i < 3; ++i) {
        // 26.0 keeps the sum a double; an int would be a narrowing error inside the braces.
        polyline(cr, {{18, 26.0 + 24 * i}, {82, 26.0 + 24 * i}});
        roundStroke(cr, 11);
    }
}

void stop(cairo_t* cr)
{
    roundedRect(cr, 22, 22, 56, 56, 10);
    cairo_fill(cr);
}

namespace {
void speakerBody(cairo_t* cr)
{
    cairo_move_to(cr, 10, 38);
    cairo_line_to(cr, 28, 38);
    cairo_line_to(cr, 50, 18);
    cairo_line_to(cr, 50, 82);
    cairo_line_to(cr, 28, 62);
    cairo_line_to(cr, 10, 62);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}
} // namespace

void speakerOff(cairo_t* cr)
{
    speakerBody(cr);
    polyline(cr, {{64, 38}, {86, 62}});
    roundStroke(cr, 8);
    polyline(cr, {{86, 38}, {64, 62}});
    roundStroke(cr, 8);
}

void speakerOn(cairo_t* cr)
{
    speakerBody(cr);
    // Each wave is stroked by itself, since cairo would link arcs in one path with a line. Radii
    // step by 14 and the stroke is 7 wide, so the gaps are 7 too, and the outer wave ends at x =
    // 97.5.
    cairo_arc(cr, 50, 50, 16, -M_PI / 3.2, M_PI / 3.2);
    roundStroke(cr, 7);
    cairo_arc(cr, 50, 50, 30, -M_PI / 3.2, M_PI / 3.2);
    roundStroke(cr, 7);
    cairo_arc(cr, 50, 50, 44, -M_PI / 3.2, M_PI / 3.2);
    roundStroke(cr, 7);
}

void cross(cairo_t* cr)
{
    polyline(cr, {{28, 28}, {72, 72}});
    roundStroke(cr, 12);
    polyline(cr, {{72, 28}, {28, 72}});
    roundStroke(cr, 12);
}

void minus(cairo_t* cr)
{
    polyline(cr, {{26, 50}, {74, 50}});
    roundStroke(cr, 14);
}

void check(cairo_t* cr)
{
    polyline(cr, {{20, 52}, {41, 73}, {80, 28}});
    roundStroke(cr, 13);
}

void letterF(cairo_t* cr)
{
    cairo_move_to(cr, 55, 88);
    cairo_line_to(cr, 55, 38);
    cairo_curve_to(cr, 55, 22, 62, 16, 76, 17);
    roundStroke(cr, 14);
    polyline(cr, {{38, 50}, {72, 50}});
    roundStroke(cr, 12);
}

void bird(cairo_t* cr)
{
    // A small songbird: round body, raised wing, short beak and tail.
    cairo_save(cr);
    cairo_translate(cr, 48, 58);
    cairo_scale(cr, 1.25, 1.0);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_arc(cr, 70, 38, 13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, 80, 34);
    cairo_line_to(cr, 95, 38);
    cairo_line_to(cr, 81, 43);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 24, 58);
    cairo_line_to(cr, 6, 50);
    cairo_line_to(cr, 12, 70);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The wing, raised, with a fine line where it meets the body.
    cairo_move_to(cr, 28, 54);
    cairo_curve_to(cr, 22, 32, 36, 16, 58, 16);
    cairo_curve_to(cr, 50, 28, 52, 42, 60, 52);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The wing line and the eye are cuts, so they come after the fills that would cover them.
    cairo_move_to(cr, 30, 58);
    cairo_curve_to(cr, 40, 50, 50, 50, 60, 56);
    knockoutStroke(cr, 4);
    cairo_arc(cr, 73, 36, 3, 0, 2 * M_PI);
    knockoutFill(cr);
}

void mapFold(cairo_t* cr)
{
    cairo_move_to(cr, 10, 22);
    cairo_line_to(cr, 36, 12);
    cairo_line_to(cr, 64, 22);
    cairo_line_to(cr, 90, 12);
    cairo_line_to(cr, 90, 78);
    cairo_line_to(cr, 64, 88);
    cairo_line_to(cr, 36, 78);
    cairo_line_to(cr, 10, 88);
    cairo_close_path(cr);
    cairo_fill(cr);
    polyline(cr, {{36, 14}, {36, 78}});
    knockoutStroke(cr, 3);
    polyline(cr, {{64, 22}, {64, 86}});
    knockoutStroke(cr, 3);
    cairo_save(cr);
    // Round caps on a 4-wide stroke add 2 at each dash end, so 6 on and 6 off shows as 10 cut and
    // 2 left. The surrounding save and restore keep the dashes out of later strokes.
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 20, 72);
    cairo_curve_to(cr, 36, 40, 56, 70, 76, 36);
    knockoutStroke(cr, 4);
    cairo_restore(cr);
}

} // namespace icon

void signalBars(cairo_t* cr, int lit, Color on, Color off)
{
    for (int i = 0; i < 4; ++i) {
        // Heights are 22, 42, 62 and 82, and 92 - h stands the bars on one line at y = 92. A lit
        // of 0 or less lights none, and 4 or more lights all four.
        const double h = 22 + 20 * i;
        roundedRect(cr, 6 + i * 24, 92 - h, 16, h, 4);
        if (i < lit)
            setColor(cr, on);
        else
            setColor(cr, off, 0.45);
        cairo_fill(cr);
    }
}

void placeIcon(const Canvas& c, IconFn fn, double x, double y, double size, Color color, double alpha,
               double shadowAlpha, double glowAlpha, Color glow)
{
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    Canvas local = c;
    // The blur is given in icon units, so the pixel ratio shrinks with the scale: 2 pixels per
    // unit at size 50 becomes 1.
    local.pixelsPerUnit = c.pixelsPerUnit * size / 100.0;
    auto painter = [&](cairo_t* m) {
        cairo_push_group(m);
        cairo_set_source_rgba(m, 0, 0, 0, 1);
        fn(m);
        cairo_pop_group_to_source(m);
        cairo_paint(m);
    };
    // The glow goes under the shadow and both go under the icon. An alpha of 0 skips the mask and
    // blur work.
    if (glowAlpha > 0)
        shadowPaint(local, painter, 14, 0, 0, glow, glowAlpha);
    if (shadowAlpha > 0)
        shadowPaint(local, painter, 6, 0, 4, {0, 0, 0}, shadowAlpha);
    // Through the group, alpha applies once to the finished icon, so overlapping strokes do not
    // show when it is translucent.
    cairo_push_group(cr);
    setColor(cr, color);
    fn(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

} // namespace art
