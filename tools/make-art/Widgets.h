#pragma once
// Shared parts of the pictures: glass buttons, panels, grooves, the night sky
// and the header bar. Coordinates are cairo's (y down) in the canvas's units.

#include "Draw.h"
#include "Icons.h"

namespace art {

struct ButtonLook {
    Color top;
    Color bottom;
};

namespace looks {
ButtonLook teal();
ButtonLook green();
ButtonLook red();
ButtonLook slate();
ButtonLook cyan();
ButtonLook facebook();
ButtonLook grey();
} // namespace looks

// A glass button body: drop shadow, gradient, rim, gloss; pressed buttons sit
// lower, darker and with an inner shadow.
void glassBody(const Canvas& c, double x, double y, double w, double h, double r, ButtonLook look, bool pressed);

// A dark inset groove (tracks, wells, fields).
void groove(const Canvas& c, double x, double y, double w, double h, double r, double alpha = 0.55);

// A raised translucent panel with a cyan rim.
void panel(const Canvas& c, double x, double y, double w, double h, double r, double alpha = 0.92);

// Full-screen night background with a faint star field (pixel space).
void nightSky(const Canvas& c, unsigned seed, int stars, double starAlpha);

// The header bar across the top, `height` pixels high (pixel space).
void headerBar(const Canvas& c, double height);

// A soft darkening towards the corners (pixel space).
void vignette(const Canvas& c, double strength);

// A horizontal separator line fading out at both ends.
void fadingLine(const Canvas& c, double x, double y, double w, Color color, double alpha, double thickness);

// A medal of the plan day `number` (0: the locked medal) centred in a square.
enum class Metal { Gold, Silver, Locked };
void medal(const Canvas& c, double cx, double cy, double size, Metal metal, int number);

} // namespace art
