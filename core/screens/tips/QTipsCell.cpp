/*
 * Builds a tips row once and then lets its texts, highlight and lock be changed independently.
 * initWithLayout insets the design for the visible frame and stores the result, which the text
 * setters use later to place the main label. That label has no position until setSingleText or
 * setTexts is called, so a new row needs one of them.
 */
#include "screens/tips/QTipsCell.h"

#include "stage/Director.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Passes a failed load on as null, for the single check in initWithLayout to catch.
stage::Sprite* lowerLeft(const char* file)
{
    auto* sprite = stage::Sprite::create(file);
    if (sprite)
        sprite->setAnchorPoint({0, 0});
    return sprite;
}

} // namespace

QTipsCell::Layout QTipsCell::insetLayout(const Layout& layout)
{
    // A frame narrower than the design cuts the row's ends: icon, texts and arrow
    // move in from the edges.
    const float cut = std::max(0.0f, stage::Director::sharedDirector()->getVisibleOrigin().x);
    Layout in = layout;
    for (stage::Point* p : {&in.icon, &in.mainLabel, &in.centredLabel, &in.subLabel})
        p->x += cut;
    in.arrow.x -= cut;
    // The left edge has already moved in by the cut, so the width loses it twice to bring the
    // right edge in as well. With a cut of 20 the HDPI box goes from 90..410 to 110..390.
    in.mainBox.width -= 2 * cut;
    in.subBox.width -= 2 * cut;
    return in;
}

bool QTipsCell::initWithLayout(const Layout& designLayout)
{
    if (!stage::TableViewCell::init())
        return false;
    const Layout layout = insetLayout(designLayout);
    m_layout = layout;
    // The inset leaves the size alone: the row and its backgrounds keep the full design width.
    setContentSize(layout.size);
    m_backGroundNormal = lowerLeft("logs/log-cell-back.png");
    m_backGroundPressed = lowerLeft("logs/log-cell-back-pressed.png");
    m_tipSprite = stage::Sprite::create("tip-icon.png");
    m_arrowSprite = stage::Sprite::create("cell-arrow.png");
    m_mainLabel = KVLabelTTF::create("", "fonts/Arial Bold.ttf", layout.mainFont, layout.mainBox,
                                     stage::TextHAlignment::Left, stage::TextVAlignment::Bottom);
    m_subLabel = KVLabelTTF::create("", "fonts/Arial.ttf", layout.subFont, layout.subBox, stage::TextHAlignment::Left,
                                    stage::TextVAlignment::Top);
    if (!m_backGroundNormal || !m_backGroundPressed || !m_tipSprite || !m_arrowSprite || !m_mainLabel || !m_subLabel)
        return false;
    m_backGroundPressed->setVisible(false);
    // Backgrounds go in first so that the icon, arrow and labels are drawn over them.
    for (stage::Node* node : std::initializer_list<stage::Node*>{m_backGroundNormal, m_backGroundPressed, m_tipSprite,
                                                                 m_arrowSprite, m_mainLabel, m_subLabel})
        addChild(node);
    m_tipSprite->setPosition(layout.icon);
    m_arrowSprite->setPosition(layout.arrow);
    m_mainLabel->setAnchorPoint({0, 0});
    m_mainLabel->setMaxSize(layout.mainBox);
    // The sub label hangs from its top edge while the main label stands on its bottom edge, so the
    // two texts meet in the middle of the row: at 58 and 61 in the HDPI class.
    m_subLabel->setAnchorPoint({0, 1});
    m_subLabel->setPosition(layout.subLabel);
    m_subLabel->setMaxSize(layout.subBox);
    m_subLabel->setColor({225, 225, 225});
    return true;
}

// Sets everything setTexts sets, and the reverse, so a row can switch between the two forms in
// either direction.
void QTipsCell::setSingleText(const std::string& main)
{
    m_mainLabel->setVerticalAlignment(stage::TextVAlignment::Center);
    m_mainLabel->setPosition(m_layout.centredLabel);
    m_mainLabel->setString(main);
    m_subLabel->setString("");
    m_subLabel->setVisible(false);
}

void QTipsCell::setTexts(const std::string& main, const std::string& sub)
{
    m_mainLabel->setVerticalAlignment(stage::TextVAlignment::Bottom);
    m_mainLabel->setPosition(m_layout.mainLabel);
    m_mainLabel->setString(main);
    m_subLabel->setString(sub);
    m_subLabel->setVisible(true);
}

void QTipsCell::setHighlighted(bool highlighted)
{
    m_backGroundPressed->setVisible(highlighted);
    m_backGroundNormal->setVisible(!highlighted);
}

// Any state but TipStateLocked gets the arrow and full opacity, which also restores a row that was
// locked before. The lock itself is not dimmed.
void QTipsCell::setLocked(TipState state)
{
    m_state = state;
    m_arrowSprite->setTexture(state == TipStateLocked ? "tip-locker.png" : "cell-arrow.png");
    const uint8_t opacity = state == TipStateLocked ? LockedOpacity : 255;
    m_mainLabel->setOpacity(opacity);
    m_subLabel->setOpacity(opacity);
    m_tipSprite->setOpacity(opacity);
}
