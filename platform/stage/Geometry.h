/*
 * Small value types for positions, areas, colours and 2D transforms, copied freely and owning
 * nothing. Y grows upwards, so a Rect's origin is its lower-left corner and getMaxY is its top
 * edge. AffineTransform moves points and rects between coordinate systems; transforms are chained
 * with concat, where the order matters, and undone with inverted. Equality is exact on each field,
 * so floats that differ by rounding compare unequal.
 */
#pragma once

// Geometry in design units, origin at the lower left; colours as bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stage {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(Point o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Point&) const = default;

    // hypot avoids the overflow that squaring very large coordinates could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Point o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The width and height are expected to be zero or more. With a negative width getMaxX falls below
// getMinX, and containsPoint then rejects every point.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h)
        : origin(x, y)
        , size(w, h)
    {
    }
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside, as touches on a button's border should hit it.
    constexpr bool containsPoint(Point p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Two rects are apart when there is a gap on either axis. The comparisons are strict, so
        // rects that merely touch do intersect: x ranges 0 to 10 and 10 to 20 meet at 10.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY()
                 || r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_)
        : r(r_)
        , g(g_)
        , b(b_)
    {
    }
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_)
        , g(g_)
        , b(b_)
        , a(a_)
    {
    }
    // Not explicit, so a Color3B can be passed where a Color4B is wanted and comes out opaque.
    constexpr Color4B(Color3B c, uint8_t a_ = 255)
        : r(c.r)
        , g(c.g)
        , b(c.b)
        , a(a_)
    {
    }
    constexpr bool operator==(const Color4B&) const = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the x unit vector goes and (c, d) where the y unit vector goes. The defaults
    // make the identity.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr bool operator==(const AffineTransform&) const = default;
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) applied after `first`.
    constexpr AffineTransform concat(const AffineTransform& first) const
    {
        // Listed as a, b, c, d, tx, ty. Scaling by 2 after a translation by 3 gives tx = 2 * 3 =
        // 6; the opposite order would leave tx at 3.
        return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
                b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverted() const
    {
        float det = a * d - b * c;
        // A zero determinant means the plane is flattened to a line or point and cannot be undone.
        // Callers receive the identity, with no other sign of it.
        if (det == 0)
            return identity();
        float inv = 1 / det;
        // For scale 2 with tx 6, det is 4 and inv 0.25, giving scale 0.5 and tx -3: x = 3 maps to
        // 12, and 12 * 0.5 - 3 returns 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

inline Rect AffineTransform::applyToRect(const Rect& r) const
{
    // All four corners are needed, because rotation or skew changes which ones are outermost. A
    // unit square turned 90 degrees anticlockwise spans x from -1 to 0.
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Starting from a real corner rather than zero keeps the origin out of the box when the rect
    // lies away from it.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace stage
