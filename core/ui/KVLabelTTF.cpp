#include "ui/KVLabelTTF.h"

#include "ui/LabelText.h"

#include <algorithm>
#include <vector>

bool KVLabelTTF::init(const std::string& text, const std::string& fontFile, float fontSize, stage::Size dimensions,
                      stage::TextHAlignment hAlignment, stage::TextVAlignment vAlignment)
{
    if (!Label::init(text, fontFile, fontSize, dimensions, hAlignment, vAlignment))
        return false;
    m_fullText = text;
    m_requestedFontSize = fontSize;
    return true;
}

void KVLabelTTF::setString(const std::string& text)
{
    // Screens set their live texts many times a second; the same text is fitted.
    if (text == m_fullText && m_fitted)
        return;
    m_fullText = text;
    checkFont();
}

void KVLabelTTF::setFontName(const std::string& fontFile)
{
    Label::setFontName(fontFile);
    checkFont();
}

void KVLabelTTF::setFontSize(float size)
{
    // Only the wish is stored here; checkFont applies it and may settle on a smaller size.
    m_requestedFontSize = size;
    checkFont();
}

void KVLabelTTF::setDimensions(stage::Size dimensions)
{
    Label::setDimensions(dimensions);
    checkFont();
}

void KVLabelTTF::setHorizontalAlignment(stage::TextHAlignment alignment)
{
    Label::setHorizontalAlignment(alignment);
    checkFont();
}

void KVLabelTTF::setVerticalAlignment(stage::TextVAlignment alignment)
{
    Label::setVerticalAlignment(alignment);
    checkFont();
}

void KVLabelTTF::setMaxSize(stage::Size size)
{
    // A zero in either direction lifts the whole limit: {200, 0} does not limit the width either.
    if (size.width == 0 || size.height == 0)
        m_maxSize.reset();
    else
        m_maxSize = size;
    checkFont();
}

void KVLabelTTF::setMinFontSize(int size)
{
    m_minFontSize = size;
    checkFont();
}

bool KVLabelTTF::fits() const
{
    // A fixed box holds its size whatever the text: a word wider than the box, or
    // lines taller than it, do not fit either.
    const stage::Size content = getContentSize();
    return content.width <= m_maxSize->width && content.height <= m_maxSize->height && !getLayout().overflows();
}

void KVLabelTTF::checkFont()
{
    // The base class's setters are named explicitly, because this class's own versions would call
    // checkFont again without end.
    Label::setFontSize(m_requestedFontSize);
    Label::setString(m_fullText);
    if (m_maxSize) {
        const float minimum = static_cast<float>(m_minFontSize);
        // The size drops by 1 but stops exactly at the minimum: from 13.5 with a minimum of 12 it
        // tries 12.5, then 12. A requested size already below the minimum is left alone.
        while (!fits() && getFontSize() > minimum)
            Label::setFontSize(std::max(getFontSize() - 1, minimum));
        if (!fits())
            shortenToFit();
    }
    m_fitted = true;
    syncShadowText();
}

void KVLabelTTF::shortenToFit()
{
    // Each shortening step keeps one character less of the text before "...":
    // the candidates are the first k characters and "..." for k from count - 4
    // down to 1, and the first that fits wins. A longer beginning is never
    // narrower or shorter, so halving finds the same one in a few layouts.
    const std::vector<size_t> starts = LabelText::characterStarts(m_fullText);
    const size_t count = starts.size() - 1;
    if (count <= LabelText::ShortestCut)
        return;
    auto candidate = [&](size_t k) { return m_fullText.substr(0, starts[k]) + std::string(LabelText::Ellipsis); };
    size_t low = 1; // shown even when it does not fit
    size_t high = count - LabelText::ShortestCut; // the first step's cut
    while (low < high) {
        const size_t mid = low + (high - low + 1) / 2;
        Label::setString(candidate(mid));
        if (fits())
            low = mid;
        else
            high = mid - 1;
    }
    Label::setString(candidate(low));
}

// The shadow follows everything at once from checkFont(), layout included.
void KVLabelTTF::syncShadowText()
{
    if (!m_shadowLabel)
        return;
    m_shadowLabel->showTextOf(*this);
}

bool KVLabelTTF::addShadow(stage::Color3B color, uint8_t opacity, int xOffset, int yOffset)
{
    // The shadow is added beside the label, so the label must already have a parent.
    stage::Node* parent = getParent();
    if (!parent)
        return false;
    if (m_shadowLabel) {
        m_shadowLabel->removeFromParent(true);
        m_shadowLabel = nullptr;
    }
    // Copies the text and font size as shown after fitting, not as requested.
    stage::Label* shadow = stage::Label::create(getString(), getFontName(), getFontSize(), getDimensions(),
                                                getHorizontalAlignment(), getVerticalAlignment());
    if (!shadow)
        return false;
    shadow->setColor(color);
    m_shadowOpacity = opacity;
    shadow->setOpacity(shadowOpacityFor(getOpacity()));
    shadow->setVisible(isVisible());
    m_xOffset = xOffset;
    m_yOffset = yOffset;
    shadow->setAnchorPoint(getAnchorPoint());
    shadow->setPosition(getPosition() + stage::Point(float(xOffset), float(yOffset)));
    parent->addChild(shadow, getZOrder());
    // Puts the label just above its shadow: a label at order 0 leaves the shadow at 0 and moves to
    // 1.
    parent->reorderChild(this, shadow->getZOrder() + 1);
    m_shadowLabel = shadow;
    return true;
}

void KVLabelTTF::placeShadow()
{
    if (m_shadowLabel)
        m_shadowLabel->setPosition(getPosition() + stage::Point(float(m_xOffset), float(m_yOffset)));
}

void KVLabelTTF::setxOffset(int offset)
{
    m_xOffset = offset;
    placeShadow();
}

void KVLabelTTF::setyOffset(int offset)
{
    m_yOffset = offset;
    placeShadow();
}

uint8_t KVLabelTTF::shadowOpacityFor(uint8_t labelOpacity) const
{
    // Adding 127 rounds to the nearest value: 128 and 127 give 63.75, stored as 64. A label at 255
    // leaves the shadow at its own opacity.
    return static_cast<uint8_t>((unsigned(m_shadowOpacity) * labelOpacity + 127) / 255);
}

void KVLabelTTF::setOpacity(uint8_t opacity)
{
    Label::setOpacity(opacity);
    // A fade takes the shadow with it, at the shadow's own strength.
    if (m_shadowLabel)
        m_shadowLabel->setOpacity(shadowOpacityFor(opacity));
}

void KVLabelTTF::setPosition(stage::Point position)
{
    Label::setPosition(position);
    placeShadow();
}

void KVLabelTTF::setAnchorPoint(stage::Point anchor)
{
    Label::setAnchorPoint(anchor);
    if (m_shadowLabel)
        m_shadowLabel->setAnchorPoint(anchor);
}

void KVLabelTTF::setVisible(bool visible)
{
    Label::setVisible(visible);
    if (m_shadowLabel)
        m_shadowLabel->setVisible(visible);
}

void KVLabelTTF::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this one keeps the label alive until the function
    // returns.
    stage::RefPtr<KVLabelTTF> keepAlive(this);
    if (m_shadowLabel)
        m_shadowLabel->removeFromParent(cleanup);
    removeFromParent(cleanup);
}
