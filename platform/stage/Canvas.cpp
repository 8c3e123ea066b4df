/*
 * Draws rectangles, textures and laid-out text through a cairo context, in the space of the node
 * on top of a transform stack. A draw call multiplies its alpha by the top of the opacity stack,
 * returns early when nothing would show, and otherwise loads its own matrix: base, then node, then
 * local. Clips live in cairo's saved states, counted by m_clipDepth, so each push needs its pop in
 * nested order. Transforms and opacities are kept apart from those states and are popped
 * separately.
 */
#include "stage/Canvas.h"

#include "stage/TextLayout.h"
#include "stage/Texture2D.h"

#include <cairo.h>

#include <cmath>

namespace stage {

namespace {

cairo_matrix_t toCairo(const AffineTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

cairo_filter_t toCairo(Canvas::Filter f)
{
    switch (f) {
    case Canvas::Filter::Fast: return CAIRO_FILTER_FAST;
    case Canvas::Filter::Good: return CAIRO_FILTER_GOOD;
    case Canvas::Filter::Bilinear: break;
    }
    return CAIRO_FILTER_BILINEAR;
}

} // namespace

Canvas::Canvas(cairo_t* cr, const AffineTransform& designToFrame)
    : m_cr(cr)
    , m_base(designToFrame)
{
    m_transforms.reserve(32);
    m_opacities.reserve(8);
    // The bottom entries, identity and full opacity, are never popped, so back() is valid at all
    // times.
    m_transforms.push_back(AffineTransform::identity());
    m_opacities.push_back(1.f);
    // Unhinted glyphs at unhinted positions: what the label measured is what shows.
    m_fontOptions = cairo_font_options_create();
    cairo_font_options_set_hint_style(m_fontOptions, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(m_fontOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(m_fontOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(m_cr, m_fontOptions);
}

Canvas::~Canvas()
{
    // Clips still open are undone here, leaving the caller's context with as many restores as
    // saves.
    while (m_clipDepth > 0)
        popClip();
    cairo_font_options_destroy(m_fontOptions);
}

void Canvas::pushTransform(const AffineTransform& nodeToParent)
{
    // concat applies its argument first: a point goes from the node to its parent, then on to
    // design space.
    m_transforms.push_back(m_transforms.back().concat(nodeToParent));
}

void Canvas::popTransform()
{
    if (m_transforms.size() > 1)
        m_transforms.pop_back();
}

// Factors multiply down the tree: 0.5 inside 0.5 draws at 0.25. Clamping keeps a child from being
// more opaque than its parent.
void Canvas::pushOpacity(float factor) { m_opacities.push_back(m_opacities.back() * std::clamp(factor, 0.f, 1.f)); }

void Canvas::popOpacity()
{
    if (m_opacities.size() > 1)
        m_opacities.pop_back();
}

void Canvas::applyMatrix(const AffineTransform& local)
{
    cairo_matrix_t m = toCairo(m_base.concat(m_transforms.back().concat(local)));
    cairo_set_matrix(m_cr, &m);
}

void Canvas::pushClip(const Rect& nodeRect)
{
    // cairo can only intersect clips, not widen them, so the state is saved first and popClip
    // restores it. Nested boxes therefore narrow the visible area.
    cairo_save(m_cr);
    ++m_clipDepth;
    applyMatrix(AffineTransform::identity());
    cairo_rectangle(m_cr, nodeRect.origin.x, nodeRect.origin.y, nodeRect.size.width, nodeRect.size.height);
    cairo_clip(m_cr);
}

void Canvas::pushScissor(const Rect& worldRect)
{
    cairo_save(m_cr);
    ++m_clipDepth;
    // Only the base matrix is used, so the rotation and position of the current node don't affect
    // the box.
    cairo_matrix_t m = toCairo(m_base);
    cairo_set_matrix(m_cr, &m);
    cairo_rectangle(m_cr, worldRect.origin.x, worldRect.origin.y, worldRect.size.width, worldRect.size.height);
    cairo_clip(m_cr);
}

void Canvas::popClip()
{
    // An unmatched pop is ignored; a cairo_restore without its save would put the context into a
    // lasting error state.
    if (m_clipDepth == 0)
        return;
    --m_clipDepth;
    cairo_restore(m_cr);
}

void Canvas::fillRect(const Rect& rect, Color4B color, float alpha)
{
    // The three alphas multiply: color.a 51 with alpha 0.5 at full opacity gives 0.1.
    float a = alpha * opacity() * float(color.a) / 255.f;
    if (a <= 0 || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    ++m_stats.rects;
    applyMatrix(AffineTransform::identity());
    cairo_set_source_rgba(m_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, a);
    cairo_rectangle(m_cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(m_cr);
}

void Canvas::drawTexture(Texture2D& texture, const Rect& source, const Rect& dest, Color3B tint, float alpha,
                         bool flipX, bool flipY)
{
    float a = alpha * opacity();
    if (a <= 0 || dest.size.width <= 0 || dest.size.height <= 0 || source.size.width <= 0 || source.size.height <= 0)
        return;
    ++m_stats.textures;
    applyMatrix(AffineTransform::identity());
    double sx = source.size.width / dest.size.width;
    double sy = source.size.height / dest.size.height;
    // User space (node space, y up) to texture pixels (y down).
    double xx = flipX ? -sx : sx;
    // A pattern matrix maps user space to texture pixels, hence source over dest. For source (10,
    // 20, 32, 16) and dest (0, 0, 64, 32), both scales are 0.5: x0 is 10, or 42 with flipX, where
    // x = 64 lands on pixel 10. Unflipped, y0 is 36, so the top edge y = 32 reads row 20.
    double x0 = flipX ? source.origin.x + (dest.origin.x + dest.size.width) * sx : source.origin.x - dest.origin.x * sx;
    double yy = flipY ? sy : -sy;
    double y0
        = flipY ? source.origin.y - dest.origin.y * sy : source.origin.y + (dest.origin.y + dest.size.height) * sy;
    cairo_matrix_t m;
    cairo_matrix_init(&m, xx, 0, 0, yy, x0, y0);
    cairo_pattern_t* pattern = texture.pattern(tint);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, toCairo(m_filter));
    cairo_set_source(m_cr, pattern);
    cairo_rectangle(m_cr, dest.origin.x, dest.origin.y, dest.size.width, dest.size.height);
    if (a >= 1) {
        cairo_fill(m_cr);
    } else {
        // cairo_fill takes no alpha, so the rectangle becomes a temporary clip and the pattern is
        // painted through it; the restore drops that clip.
        cairo_save(m_cr);
        cairo_clip(m_cr);
        cairo_paint_with_alpha(m_cr, a);
        cairo_restore(m_cr);
    }
    // Drop our reference held by the context, so the pattern can be edited freely.
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

void Canvas::drawText(const TextLayout& text, const Rect& box, Color3B color, float alpha)
{
    float a = alpha * opacity();
    if (a <= 0 || text.runs().empty())
        return;
    // Box space: origin at the box's top left, y down, as the layout placed glyphs.
    AffineTransform flip{1, 0, 0, -1, box.origin.x, box.origin.y + box.size.height};
    // For a box at y 10 with height 20, layout y 0 maps to 30, the top edge, and y 20 maps to 10.
    AffineTransform full = m_base.concat(m_transforms.back().concat(flip));
    // Unrotated text sits on whole pixels, so stems stay sharp.
    if (full.b == 0 && full.c == 0) {
        full.tx = std::round(full.tx);
        full.ty = std::round(full.ty);
    }
    cairo_matrix_t m = toCairo(full);
    bool clip = text.overflows();
    if (clip) {
        cairo_save(m_cr);
        cairo_set_matrix(m_cr, &m);
        cairo_rectangle(m_cr, 0, 0, box.size.width, box.size.height);
        cairo_clip(m_cr);
    }
    // Needed without a clip too, and set before the glyphs because font size and glyph positions
    // are in box units.
    cairo_set_matrix(m_cr, &m);
    cairo_set_source_rgba(m_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, a);
    cairo_set_font_size(m_cr, text.fontSize());
    for (const auto& run : text.runs()) {
        ++m_stats.glyphRuns;
        cairo_set_font_face(m_cr, run.font->cairoFace());
        // The glyph records are read in place, so their memory layout has to match cairo_glyph_t.
        cairo_show_glyphs(m_cr, reinterpret_cast<const cairo_glyph_t*>(run.glyphs.data()), int(run.glyphs.size()));
    }
    if (clip)
        cairo_restore(m_cr);
}

} // namespace stage
