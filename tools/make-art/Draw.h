#pragma once
// Small drawing vocabulary on top of cairo: colours, rounded shapes, gradients,
// blurred shadows and glows, text in the Liberation faces.
//
//     Canvas c = ...;
//     art::shadow(c, [&](cairo_t* cr) { art::roundedRect(cr, 4, 4, 76, 44, 12); }, 4, 0, 2, kBlack, 0.5);
//     art::fillVertical(c.cr, 4, 48, kBarTop, kBarBottom);

#include <cairo.h>

#include <functional>
#include <string>

#include "Manifest.h"

namespace art {

struct Color {
    double r, g, b;
    static constexpr Color rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
    Color mix(Color o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Color lighter(double t) const { return mix({1, 1, 1}, t); }
    Color darker(double t) const { return mix({0, 0, 0}, t); }
};

class Fonts;

enum class Face { Regular, Bold, Italic, BoldItalic };

// What a recipe draws on. For most pictures the space is the HDPI size of the
// picture (w x h units) scaled to the class's pixels; screen-sized pictures draw
// in pixels and use `unit` for their element sizes.
struct Canvas {
    cairo_t* cr = nullptr;
    double w = 0;
    double h = 0;
    double pixelsPerUnit = 1; // device pixels per drawing unit
    double unit = 1; // HDPI units to drawing units (pixel-space pictures)
    const ScreenClass* screen = nullptr;
    Fonts* fonts = nullptr;
    int number = 0; // the N of a "%d" picture
    const char* name = "";
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void setColor(cairo_t* cr, Color c, double alpha = 1.0);

// Vertical and radial gradients set as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Color c0, Color c1, double a0 = 1, double a1 = 1);
void verticalGradient3(cairo_t* cr, double y0, double y1, Color c0, Color c1, Color c2);
void radialGradient(cairo_t* cr, double cx, double cy, double r0, double r1, Color c0, Color c1, double a0 = 1,
                    double a1 = 1);

// Blurred copy of a shape, offset by (dx, dy) units, painted in a colour; draw it
// before the shape itself. A zero offset makes a glow.
void shadow(const Canvas& c, const std::function<void(cairo_t*)>& path, double blur, double dx, double dy, Color color,
            double alpha, bool stroke = false, double lineWidth = 0);

// The same for anything a painter draws (strokes, fills, text): its coverage is
// blurred and painted in the colour.
void shadowPaint(const Canvas& c, const std::function<void(cairo_t*)>& paint, double blur, double dx, double dy,
                 Color color, double alpha);

// Inner shadow: darkens the inside of the current shape along its upper edge.
void innerShadow(const Canvas& c, const std::function<void(cairo_t*)>& path, double blur, double dy, double alpha);

// Gloss: a soft white highlight over the top part of a shape.
void gloss(const Canvas& c, const std::function<void(cairo_t*)>& path, double top, double bottom, double alpha);

// A deterministic pseudo-random sequence (for stars and grain), the same every run.
class Random {
public:
    explicit Random(unsigned seed)
        : state_(seed * 2654435761u + 1u)
    {
    }
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }

private:
    unsigned state_;
};

// Text in the Liberation faces. Alignment: 0 left, 0.5 centre, 1 right of x;
// y is the baseline.
class Fonts {
public:
    explicit Fonts(const std::string& liberationDir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return ok_; }
    cairo_font_face_t* face(Face f) const { return faces_[static_cast<int>(f)]; }

private:
    bool ok_ = false;
    void* library_ = nullptr;
    cairo_font_face_t* faces_[4] = {};
};

void textPath(const Canvas& c, Face face, double size, double x, double y, const std::string& text, double align);
double textWidth(const Canvas& c, Face face, double size, const std::string& text);

} // namespace art
