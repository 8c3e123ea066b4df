/*
 * Keeps a text with its font, size, box and alignment, and turns them into a measured layout that
 * drawing reuses. The setters for these inputs return early on an equal value; otherwise they
 * store the new one and lay out again. The content size is taken from the layout, so it follows
 * the text. Shadow, colour and opacity play no part in measuring and are applied only when
 * drawing.
 */
#include "stage/Label.h"

#include "stage/Canvas.h"
#include "stage/FontCache.h"

namespace stage {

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
    // Comes last because it reads the text, font, size, box and alignment from the members set
    // above.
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

// Copies the inputs along with the layout, so that a later setter compares with, and lays out
// from, the values actually shown. Shadow settings stay this label's own.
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
    // The layout uses the font object, not its name, so the two must change together.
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
    if (m_shadow) {
        Rect shadowBox{box.origin + m_shadowOffset, box.size};
        // The shadow fades with the label: opacity 128 and shadow opacity 90 give about 0.5 * 90 /
        // 255 = 0.18. It is drawn first so that the text covers it.
        canvas.drawText(m_layout, shadowBox, m_shadowColor, alpha * m_shadowOpacity / 255.f);
    }
    canvas.drawText(m_layout, box, getColor(), alpha);
}

} // namespace stage
