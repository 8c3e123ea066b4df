/*
 * Builds a menu row from a title, two state backgrounds and two icons, and tells a press from a
 * scroll. needsLayout() sizes the row to its background and places the title from m_layout, so
 * initWithLayout() must store the layout first. setHighlighted() swaps the icons, and the touch
 * methods add up vertical movement to cancel a press that becomes a drag.
 */
#include "screens/sidemenu/SlidingMenuButton.h"

#include "stage/Touch.h"
#include "ui/KVLabelTTF.h"

#include <cmath>

namespace {

const stage::Color3B PressedTitle{201, 239, 238};

stage::Sprite* lowerLeft(const char* file)
{
    // May be null, so callers get the result unchecked.
    auto* sprite = stage::Sprite::create(file);
    if (sprite)
        sprite->setAnchorPoint({0, 0});
    return sprite;
}

} // namespace

bool SlidingMenuButton::initWithLayout(const Layout& layout)
{
    // The text is a placeholder until setTitle() is called.
    auto* title = KVLabelTTF::create("Menu", "fonts/Arial.ttf", layout.titleFont);
    if (!title || !stage::Button::init(title, lowerLeft("main-menu/side-menu-delim.png")))
        return false;
    m_layout = layout;
    setBackgroundSpriteForState(lowerLeft("main-menu/side-menu-butpressed.png"), stage::ControlState::Highlighted);
    setAdjustBackgroundImage(false);
    setZoomOnTouchDown(false);
    setTitleColorForState(stage::Color3B::white(), stage::ControlState::Normal);
    setTitleColorForState(PressedTitle, stage::ControlState::Highlighted);
    setAnchorPoint({0, 0});
    title->setHorizontalAlignment(stage::TextHAlignment::Left);
    // The height limit follows the font: size 20 allows 32.
    title->setMaxSize({layout.titleMaxWidth, layout.titleFont * 1.6f});
    title->setAnchorPoint({0, 0.5f});
    m_adjustLabelPosition = false;
    // Runs after the flag is cleared, so the title takes the layout's position rather than the
    // base class's.
    needsLayout();
    title->addShadow(stage::Color3B::black(), 102, 0, -1);
    return true;
}

void SlidingMenuButton::setTitle(const std::string& title) { setTitleForState(title, stage::ControlState::Normal); }

void SlidingMenuButton::setAdjustLabelPosition(bool adjust)
{
    m_adjustLabelPosition = adjust;
    needsLayout();
}

void SlidingMenuButton::needsLayout()
{
    // The base layout goes first because the steps below override its positions.
    layoutTitleAndBackground(m_adjustLabelPosition);
    // The row is its picture; the picture starts at the row's corner (the button
    // centres its backgrounds, which put the divider through the row's middle).
    for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Highlighted})
        if (stage::Node* background = getBackgroundSpriteForState(state)) {
            background->setAnchorPoint({0, 0});
            background->setPosition(0, 0);
        }
    if (stage::Node* background = getBackgroundSprite())
        setContentSize(background->getContentSize());
    if (!m_adjustLabelPosition && getTitleLabel())
        getTitleLabel()->setPosition(m_layout.title);
}

void SlidingMenuButton::replaceIcon(stage::RefPtr<stage::Sprite>& slot, const char* file, bool visible)
{
    auto* icon = stage::Sprite::create(file);
    // A picture that cannot be loaded leaves the previous icon in place.
    if (!icon)
        return;
    if (slot) {
        icon->setPosition(slot->getPosition());
        icon->setAnchorPoint(slot->getAnchorPoint());
        icon->setVisible(slot->isVisible());
        slot->removeFromParent(true);
    } else {
        // Only a first icon uses the layout's position and the visible argument; a replacement
        // copies both from the old one.
        icon->setPosition(m_layout.icon);
        icon->setVisible(visible);
    }
    slot = icon;
    addChild(icon, 1);
}

// Visibility follows the current state, so an icon set during a press does not show beside the
// highlighted one.
void SlidingMenuButton::setIconForNormalState(const char* file) { replaceIcon(m_iconNormal, file, !isHighlighted()); }

void SlidingMenuButton::setIconForHighlitedState(const char* file)
{
    replaceIcon(m_iconHighlited, file, isHighlighted());
}

void SlidingMenuButton::setHighlighted(bool highlighted)
{
    stage::Button::setHighlighted(highlighted);
    if (m_iconNormal)
        m_iconNormal->setVisible(!highlighted);
    if (m_iconHighlited)
        m_iconHighlited->setVisible(highlighted);
}

bool SlidingMenuButton::touchBegan(stage::Touch* touch)
{
    // Without this reset, movement left from the last touch would count towards this one.
    m_verticalDrag = 0;
    return stage::Button::touchBegan(touch);
}

void SlidingMenuButton::touchMoved(stage::Touch* touch)
{
    if (!isPushed())
        return;
    // The sum is signed, so jitter cancels out: +2 then -2 gives 0, while +2 then +1.5 gives 3.5
    // and ends the press. Exactly 3 is still a press.
    m_verticalDrag += touch->getLocation().y - touch->getPreviousLocation().y;
    if (std::fabs(m_verticalDrag) > ScrollDistance) {
        // The finger scrolls the list: this press is over, and its release says nothing.
        setPushed(false);
        // Goes through the override above, which also brings the normal icon back.
        setHighlighted(false);
        return;
    }
    stage::Button::touchMoved(touch);
}
