/*
 * Builds a carousel card's pictures, labels and buttons, and decides which touches count as a tap
 * on it. init() creates the parts without their places; applyMetrics() then sizes and positions
 * them, so it has to come second. setAchievment() and setTipCurrentState() swap pictures on the
 * parts already made. A touch goes from touchBegan(), which may decline it, through touchMoved(),
 * which adds up sideways travel, to touchEnded(), which tells the delegate unless m_moved was set
 * on the way.
 */
#include "screens/mainmenu/SlidingMenuCell.h"

#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "screens/mainmenu/MainMenu.h"
#include "stage/Touch.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const stage::Color3B DayColour{201, 239, 238};
constexpr uint8_t LabelShadowOpacity = 92;

} // namespace

SlidingMenuCell* SlidingMenuCell::createCell()
{
    return ViewFactory::createViewAs<SlidingMenuCell>(ViewFactory::SlidingMenuCellId);
}

std::string SlidingMenuCell::achievmentPicture(int picture, AchievmentTypes type)
{
    // Both formats take the number with %d, so picture 3 gives "achievements/3.png" for gold and
    // "achievements/3p.png" for silver. A type other than these two leaves the format null and the
    // number unused.
    const char* format = type == GoldAchievment     ? GoldAchievmentPicture
                         : type == SilverAchievment ? SilverAchievmentPicture
                                                    : nullptr;
    if (!format)
        return LockedAchievmentPicture;
    char name[64];
    std::snprintf(name, sizeof name, format, picture);
    return name;
}

bool SlidingMenuCell::init()
{
    if (!stage::Control::init())
        return false;
    m_background = stage::Sprite::create("mainmenu-cell.png");
    m_achievmentSprite = stage::Sprite::create(LockedAchievmentPicture);
    m_dayLabel = KVLabelTTF::create("Day", BoldFont, 32);
    m_weekLabel = KVLabelTTF::create("Week", BoldFont, 24);
    m_startButton = MainMenuButton::create(LocalizedText::get("START", "Start"), BoldFont, 32);
    m_tipsButton = MainMenuButton::create("", BoldFont, 20);
    // One test covers all the parts, and it stands before their first use because the code below
    // calls them without further checks.
    if (!m_background || !m_achievmentSprite || !m_dayLabel || !m_weekLabel || !m_startButton || !m_tipsButton)
        return false;
    // Anchored at its lower left corner and given no position, the background starts at the card's
    // origin; applyMetrics() leaves it there.
    m_background->setAnchorPoint({0, 0});
    addChild(m_background);
    addChild(m_achievmentSprite);
    m_dayLabel->setColor(DayColour);
    for (KVLabelTTF* label : {m_dayLabel.get(), m_weekLabel.get()}) {
        label->enableShadow({0, -1}, stage::Color3B::black(), LabelShadowOpacity);
        addChild(label);
    }
    m_startButton->setBackgroundSpriteForState(stage::Sprite::create("main-run/green-but.png"),
                                               stage::ControlState::Normal);
    m_startButton->setBackgroundSpriteForState(stage::Sprite::create("main-run/green-but-pressed.png"),
                                               stage::ControlState::Highlighted);
    m_startButton->setZoomOnTouchDown(false);
    m_startButton->setAdjustBackgroundImage(false);
    m_tipsButton->setZoomOnTouchDown(false);
    m_tipsButton->setAdjustBackgroundImage(false);
    addChild(m_startButton);
    addChild(m_tipsButton);
    // Gives the tips button its two pictures, which its creation above does not, so it has to
    // follow the null test.
    setTipCurrentState(TipStateLocked);
    return true;
}

bool SlidingMenuCell::applyMetrics(const Metrics& m)
{
    setContentSize(m.size);
    m_achievmentSprite->setPosition(m.achievment);
    m_dayLabel->setFontSize(m.dayFont);
    m_dayLabel->setMaxSize(m.labelMax);
    m_dayLabel->setPosition(m.dayLabel);
    m_weekLabel->setFontSize(m.weekFont);
    m_weekLabel->setMaxSize(m.labelMax);
    m_weekLabel->setPosition(m.weekLabel);
    m_startButton->setTitleTTFSizeForState(m.startFont, stage::ControlState::Normal);
    m_startButton->setPosition(m.startButton);
    m_tipsButton->setPosition(m.tipsButton);
    return true;
}

void SlidingMenuCell::setAchievment(int picture, AchievmentTypes type)
{
    // The number is kept even when the type shows the lock, so getAchivement() still returns it.
    m_achivement = picture;
    m_achievmentType = type;
    m_achievmentSprite->setTexture(achievmentPicture(picture, type));
}

void SlidingMenuCell::setTipCurrentState(TipState state)
{
    m_tipStateVar = state;
    const bool open = state == TipStateOpen;
    // Both button states are replaced together, so a press never shows the open picture on a
    // locked button or the reverse.
    m_tipsButton->setBackgroundSpriteForState(
        stage::Sprite::create(open ? "main-menu/tips-button.png" : "main-menu/tips-button-locked.png"),
        stage::ControlState::Normal);
    m_tipsButton->setBackgroundSpriteForState(
        stage::Sprite::create(open ? "main-menu/tips-button-pressed.png" : "main-menu/tips-button-locked-pressed.png"),
        stage::ControlState::Highlighted);
}

// A disabled or hidden button takes no touch, so a tap over it still counts for the card.
bool SlidingMenuCell::buttonTakes(const MainMenuButton* button, const stage::Touch* touch)
{
    return button->isEnabled() && button->isVisible() && button->isTouchInside(touch);
}

bool SlidingMenuCell::touchBegan(stage::Touch* touch)
{
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    if (buttonTakes(m_startButton, touch) || buttonTakes(m_tipsButton, touch))
        return false;
    // The delegate is asked last, once the card's own tests have passed. Without a delegate the
    // card declines the touch.
    if (!m_delegate || !m_delegate->cellShouldProcessTouch(this, touch))
        return false;
    m_dragDistance = 0;
    m_moved = false;
    return true;
}

void SlidingMenuCell::touchMoved(stage::Touch* touch)
{
    // Travel is summed without its sign, so a finger going 6 right and 6 back counts as 12, not 0.
    // Vertical movement adds nothing.
    m_dragDistance += std::fabs(touch->getDelta().x);
    if (m_dragDistance > MainMenuButton::kDragThreshold)
        m_moved = true;
}

void SlidingMenuCell::touchEnded(stage::Touch* touch)
{
    if (m_moved || !isTouchInside(touch) || !m_delegate)
        return;
    // The delegate's handler may drop the card, so this reference holds it until the call has
    // returned.
    stage::RefPtr<SlidingMenuCell> keepAlive(this);
    m_delegate->slidingCellTouched(this);
}

void SlidingMenuCell::touchCancelled(stage::Touch*) { m_moved = true; }
