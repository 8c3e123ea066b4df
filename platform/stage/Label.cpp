/*
 * Keeps a text's settings, its measured layout and an optional shadow. A setter stores its new
 * value and calls relayout, which measures again and passes the result to setContentSize, so
 * settings, layout and content size agree between calls. Drawing and ink measuring only read the
 * stored layout. Setters return early on an equal value, which spares a needless measurement.
 */
#include "stage/Label.h"

#include <algorithm>

#include "stage/Canvas.h"
#include "stage/FontCache.h"

namespace stage {

// Fills the members directly and calls relayout once at the end; going through the setters could
// measure after each of them.
bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    m_text = text;
    m_fontFile = fontFile;
    m_font = FontCache::getInstance()->fontForFile(fontFile);
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    relayout();
    return true;
}

void Label::relayout()
{
    m_layout.layout(m_text, {m_font.get(), m_fontSize, m_dimensions, m_hAlignment, m_vAlignment});
    setContentSize(m_layout.size());
}

void Label::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

// The settings are copied along with the layout because later setters compare against them: were
// m_text left old, setString with that old text would return early and source's text would stay.
// Colour, opacity and shadow are not taken, and later changes to source are not followed.
void Label::showTextOf(const Label& source)
{
    if (&source == this)
        return;
    m_text = source.m_text;
    m_fontFile = source.m_fontFile;
    m_font = source.m_font;
    m_fontSize = source.m_fontSize;
    m_dimensions = source.m_dimensions;
    m_hAlignment = source.m_hAlignment;
    m_vAlignment = source.m_vAlignment;
    m_layout = source.m_layout;
    setContentSize(m_layout.size());
}

void Label::setFontName(const std::string& fontFile)
{
    if (fontFile == m_fontFile)
        return;
    m_fontFile = fontFile;
    // relayout hands m_font to the layout, so the new font must be in place before it runs.
    m_font = FontCache::getInstance()->fontForFile(fontFile);
    relayout();
}

void Label::setFontSize(float size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    relayout();
}

void Label::setDimensions(Size dimensions)
{
    if (dimensions == m_dimensions)
        return;
    m_dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    relayout();
}

void Label::enableShadow(Point offset, Color3B color, uint8_t opacity)
{
    m_shadow = true;
    m_shadowOffset = offset;
    m_shadowColor = color;
    m_shadowOpacity = opacity;
    Director::setNeedsRedraw();
}

void Label::draw(Canvas& canvas)
{
    Rect box{{0, 0}, getContentSize()};
    float alpha = getOpacity() / 255.f;
    // Drawn first so that the text covers it. The opacities multiply: a label opacity of 51 gives
    // alpha 0.2, and a shadow opacity of 90 brings that to about 0.07.
    if (m_shadow) {
        Rect shadowBox{box.origin + m_shadowOffset, box.size};
        canvas.drawText(m_layout, shadowBox, m_shadowColor, alpha * m_shadowOpacity / 255.f);
    }
    canvas.drawText(m_layout, box, getColor(), alpha);
}

Rect Label::getInkRect() const
{
    const float size = m_layout.fontSize();
    const float height = getContentSize().height;
    bool any = false;
    float x0 = 0, x1 = 0, top = 0, bottom = 0;
    for (const TextLayout::Run& run : m_layout.runs())
        for (const TextLayout::Glyph& g : run.glyphs) {
            const Rect ink = run.font->inkBounds(uint32_t(g.index), size);
            if (ink.size.width <= 0 || ink.size.height <= 0)
                continue;
            // Ink bounds grow upwards but g.y grows downwards, hence the subtractions below: with
            // g.y 30 and ink from -5 to 20, up is 10 and down is 35. In a box 40 high that glyph
            // gives y 5 and height 25.
            const float left = float(g.x) + ink.getMinX();
            const float right = float(g.x) + ink.getMaxX();
            const float up = float(g.y) - ink.getMaxY();
            const float down = float(g.y) - ink.getMinY();
            // The first inked glyph sets the box; starting from the zeros would stretch it to the
            // layout's origin.
            if (!any) {
                x0 = left, x1 = right, top = up, bottom = down;
                any = true;
            }
            x0 = std::min(x0, left);
            x1 = std::max(x1, right);
            top = std::min(top, up);
            bottom = std::max(bottom, down);
        }
    if (!any)
        return {};
    // Layout space grows downwards from the box's top.
    return {x0, height - bottom, x1 - x0, bottom - top};
}

} // namespace stage
