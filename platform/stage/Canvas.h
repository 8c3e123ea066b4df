#pragma once

// Canvas: the drawing context of one frame. It keeps the transform stack of the
// nodes being visited (node space to design space), a cascading opacity factor
// and clip boxes, and draws rectangles, textures and laid-out text with cairo.
// Design space has its origin at the lower left; the canvas maps it to the frame's
// pixels (origin top left) through the view's scale and viewport.
//
//   void Badge::draw(Canvas& canvas)
//   {
//       canvas.fillRect({0, 0, 40, 20}, {255, 0, 0, 255}, getOpacity() / 255.f);
//   }
//
// A node that clips its children (scroll views, blinking labels) pushes a box
// around its children in visit():
//
//   canvas.pushScissor(worldRect);  // design coordinates, screen-aligned
//   Node::visit(canvas);
//   canvas.popClip();

#include "stage/CairoForward.h"
#include "stage/Geometry.h"

#include <cstdint>
#include <vector>

namespace stage {

class Texture2D;
class TextLayout;

class Canvas {
public:
    enum class Filter { Fast, Bilinear, Good };

    // cr draws into the frame; designToFrame maps design units to its pixels.
    Canvas(cairo_t* cr, const AffineTransform& designToFrame);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Node space of the node being drawn, relative to design space.
    void pushTransform(const AffineTransform& nodeToParent);
    void popTransform();
    const AffineTransform& nodeToWorld() const { return m_transforms.back(); }
    const AffineTransform& designToFrame() const { return m_base; }

    // Multiplies the opacity of everything drawn until the matching pop.
    void pushOpacity(float factor);
    void popOpacity();
    float opacity() const { return m_opacities.back(); }

    // A clip box in the current node's space (rotates with it).
    void pushClip(const Rect& nodeRect);
    // A screen-aligned clip box in design coordinates, like a GL scissor box.
    void pushScissor(const Rect& worldRect);
    void popClip();

    // Drawing in the current node's space; alpha is 0 to 1 and is multiplied by
    // the cascading opacity.
    void fillRect(const Rect& rect, Color4B color, float alpha = 1);
    // source is in the texture's pixels (top-left origin); dest in node space.
    void drawTexture(Texture2D& texture, const Rect& source, const Rect& dest, Color3B tint = Color3B::white(),
                     float alpha = 1, bool flipX = false, bool flipY = false);
    // box is the label's content box in node space; text is clipped to it when it
    // overflows.
    void drawText(const TextLayout& text, const Rect& box, Color3B color, float alpha = 1);

    void setFilter(Filter filter) { m_filter = filter; }
    cairo_t* native() const { return m_cr; }

    // Per-frame counts for tests and benchmarks.
    struct Stats {
        int rects = 0;
        int textures = 0;
        int glyphRuns = 0;
    };
    const Stats& stats() const { return m_stats; }

private:
    void applyMatrix(const AffineTransform& local);

    cairo_t* m_cr;
    AffineTransform m_base;
    std::vector<AffineTransform> m_transforms;
    std::vector<float> m_opacities;
    int m_clipDepth = 0;
    Filter m_filter = Filter::Bilinear;
    cairo_font_options_t* m_fontOptions = nullptr;
    Stats m_stats;
};

} // namespace stage
