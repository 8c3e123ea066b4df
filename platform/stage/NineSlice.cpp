/*
 * Stretches a picture to any box while its borders keep their size, by composing nine parts into
 * one texture with cairo. Changes to the texture, insets or size only mark the result dirty; the
 * next draw composes it once, however many changes came before. Colour and opacity are applied
 * when the composed texture is drawn, so changing them composes nothing.
 */
#include "stage/NineSlice.h"

#include "stage/Canvas.h"
#include "stage/TextureCache.h"

#include <cairo.h>

#include <cmath>

namespace stage {

bool NineSlice::init(const std::string& file, const Rect& capInsets)
{
    return init(TextureCache::getInstance()->addImage(file), capInsets);
}

bool NineSlice::init(Texture2D* texture, const Rect& capInsets)
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    // Set before the texture, because setTexture works out the borders from it.
    m_capInsets = capInsets;
    setTexture(texture);
    return true;
}

void NineSlice::setTexture(Texture2D* texture)
{
    m_texture = texture;
    updateInsets();
    // A new texture resets the box to the original size, so a custom size has to be set
    // afterwards.
    Node::setContentSize(getOriginalSize());
    m_dirty = true;
}

void NineSlice::setContentSize(Size size)
{
    if (size == getContentSize())
        return;
    Node::setContentSize(size);
    m_dirty = true;
}

void NineSlice::setCapInsets(const Rect& capInsets)
{
    m_capInsets = capInsets;
    updateInsets();
    m_dirty = true;
    Director::setNeedsRedraw();
}

// Turns border widths into the centre rectangle: on a 90 x 60 original, insets 20, 10, 30, 15
// become {20, 10, 40, 35}.
void NineSlice::setInsets(float left, float top, float right, float bottom)
{
    Size o = getOriginalSize();
    setCapInsets({left, top, std::max(0.f, o.width - left - right), std::max(0.f, o.height - top - bottom)});
}

// Derives the four borders from the centre rectangle, which is kept unclamped so that it can be
// applied again to another texture. A rectangle without area means thirds. Right and bottom are
// limited to what left and top leave over, so opposite borders never overlap in the source.
void NineSlice::updateInsets()
{
    Size o = getOriginalSize();
    Rect c = m_capInsets;
    if (c.size.width <= 0 || c.size.height <= 0)
        c = {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
    m_left = std::clamp(c.getMinX(), 0.f, o.width);
    m_top = std::clamp(c.getMinY(), 0.f, o.height);
    m_right = std::clamp(o.width - c.getMaxX(), 0.f, o.width - m_left);
    m_bottom = std::clamp(o.height - c.getMaxY(), 0.f, o.height - m_top);
}

void NineSlice::compose()
{
    // Cleared before the early return below, so a box that cannot be composed draws nothing and is
    // not tried again until something changes.
    m_dirty = false;
    m_composed = nullptr;
    m_composedGeneration = m_texture ? m_texture->getGeneration() : 0;
    Size size = getContentSize();
    int w = int(std::ceil(size.width));
    int h = int(std::ceil(size.height));
    if (!m_texture || w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return;
    Size o = getOriginalSize();
    // Borders wider than the box shrink in proportion.
    float left = m_left, right = m_right, top = m_top, bottom = m_bottom;
    // With borders 30 and 50 in a box 40 wide, k is 0.5 and they become 15 and 25. The source
    // edges below keep the full borders, so these are squeezed, not cropped, and the empty middle
    // column is skipped.
    if (left + right > float(w)) {
        float k = float(w) / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > float(h)) {
        float k = float(h) / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Destination columns and rows on whole pixels: the parts meet without gaps.
    const double dx[4] = {0, std::round(left), std::round(w - right), double(w)};
    const double dy[4] = {0, std::round(top), std::round(h - bottom), double(h)};
    const double sx[4] = {0, m_left, o.width - m_right, o.width};
    const double sy[4] = {0, m_top, o.height - m_bottom, o.height};

    Image image;
    std::vector<uint8_t> clear(size_t(w) * size_t(h) * 4, 0);
    image.loadFromRGBA(clear.data(), w, h);
    // Cairo draws straight into the image's own pixels, which start out transparent. The image
    // must therefore stay in place until this surface is destroyed.
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels()),
                                                                  CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(target);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_surface_t* source = nullptr;
    // This surface is borrowed from the pattern, so it is not destroyed here.
    cairo_pattern_get_surface(m_texture->pattern(), &source);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            double dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
            double sx0 = std::round(sx[col]), sy0 = std::round(sy[row]);
            double sw = std::round(sx[col + 1]) - sx0, sh = std::round(sy[row + 1]) - sy0;
            if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
                continue;
            // Each part samples only its own pixels, so a stretched middle does not
            // pick up the colour of its border.
            cairo_surface_t* part = cairo_surface_create_for_rectangle(source, sx0, sy0, sw, sh);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
            cairo_matrix_t m;
            // A pattern matrix maps destination to source. For a part 10 pixels wide drawn from x
            // = 20 over 40 pixels, the scale is 0.25: x = 20 gives 0 and x = 60 gives 10.
            cairo_matrix_init(&m, sw / dw, 0, 0, sh / dh, -dx[col] * sw / dw, -dy[row] * sh / dh);
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr, pattern);
            cairo_rectangle(cr, dx[col], dy[row], dw, dh);
            cairo_fill(cr);
            // Makes the context let go of the pattern, so that the two calls below can free it and
            // its part.
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_pattern_destroy(pattern);
            cairo_surface_destroy(part);
        }
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    // The image is moved only now, when no cairo object refers to its pixels any more.
    m_composed = Texture2D::createWithImage(std::move(image));
}

void NineSlice::draw(Canvas& canvas)
{
    // The generation check catches a texture whose content changed without a call to this node.
    if (m_dirty || (m_texture && m_texture->getGeneration() != m_composedGeneration))
        compose();
    if (!m_composed)
        return;
    Size size = getContentSize();
    Rect source{0, 0, float(m_composed->getPixelsWide()), float(m_composed->getPixelsHigh())};
    // The composed picture is whole pixels; the box may be a fraction smaller.
    source.size = {size.width, size.height};
    canvas.drawTexture(*m_composed, source, {{0, 0}, size}, getColor(), getOpacity() / 255.f);
}

} // namespace stage
