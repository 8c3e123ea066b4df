#pragma once
// Vector icons, each drawn in a 100 x 100 box with the current cairo source
// (the caller chooses colour and place). Figures are strokes with round caps.
//
//     art::placeIcon(c, art::icon::runner, 10, 10, 40, kText);

#include <cairo.h>

#include "Draw.h"

namespace art {

using IconFn = void (*)(cairo_t*);

namespace icon {
void runner(cairo_t*);
void jogger(cairo_t*);
void walker(cairo_t*);
void fastWalker(cairo_t*);
void stopwatch(cairo_t*);
void pin(cairo_t*);
void gauge(cairo_t*);
void lock(cairo_t*);
void note(cairo_t*);
void gear(cairo_t*);
void chevronLeft(cairo_t*);
void chevronRight(cairo_t*);
void play(cairo_t*);
void pause(cairo_t*);
void skipNext(cairo_t*);
void skipPrev(cairo_t*);
void home(cairo_t*);
void list(cairo_t*);
void bulb(cairo_t*);
void link(cairo_t*);
void gift(cairo_t*);
void envelope(cairo_t*);
void star(cairo_t*);
void grid(cairo_t*);
void help(cairo_t*);
void medal(cairo_t*);
void pencil(cairo_t*);
void hamburger(cairo_t*);
void stop(cairo_t*);
void speakerOff(cairo_t*);
void speakerOn(cairo_t*);
void cross(cairo_t*);
void minus(cairo_t*);
void check(cairo_t*);
void padlockSmall(cairo_t*);
void letterF(cairo_t*);
void bird(cairo_t*);
void mapFold(cairo_t*);
} // namespace icon

// Signal bars: `level` of 4 lit (0 to 3 bars lit for none, low, good, excellent).
void signalBars(cairo_t* cr, int lit, Color on, Color off);

// Draws an icon at (x, y) with side `size` in a colour, with a soft dark shadow
// under it and an optional glow.
void placeIcon(const Canvas& c, IconFn fn, double x, double y, double size, Color color, double alpha = 1.0,
               double shadowAlpha = 0.55, double glowAlpha = 0.0, Color glow = {1, 1, 1});

} // namespace art
