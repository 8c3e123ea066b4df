#include "screens/run/BlinkingLabel.h"

#include "stage/Canvas.h"
#include "stage/Director.h"

bool BlinkingLabel::init(const std::string& text, const std::string& fontFile, float fontSize)
{
    if (!KVLabelTTF::init(text, fontFile, fontSize, {}, stage::TextHAlignment::Center, stage::TextVAlignment::Top))
        return false;
    m_currentMove = 0;
    return true;
}

void BlinkingLabel::visit(stage::Canvas& canvas)
{
    if (!isVisible())
        return;
    const stage::Size size = getContentSize();
    const float band = size.width / 10;
    m_currentMove += band;
    if (m_currentMove > size.width)
        m_currentMove = -band;
    // The band moves each time it is drawn, so it asks for the next frame.
    stage::Director::setNeedsRedraw();
    // The band in design coordinates, screen-aligned like a scissor box.
    const stage::Point lowerLeft = convertToWorldSpace({0, 0});
    const stage::Point upperRight = convertToWorldSpace({size.width, size.height});
    const float scale = size.width > 0 ? (upperRight.x - lowerLeft.x) / size.width : 1;
    canvas.pushScissor({lowerLeft.x + m_currentMove * scale, lowerLeft.y, band * scale, upperRight.y - lowerLeft.y});
    KVLabelTTF::visit(canvas);
    canvas.popClip();
}
