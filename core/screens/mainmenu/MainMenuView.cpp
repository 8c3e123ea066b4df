/*
 * Runs the day carousel as a loop between scroll reports and a deferred snap check. A scroll
 * rescales the cards and marks a check as due; on a later frame the check waits, slides to one of
 * three offsets, or tells the delegate that an outer one was reached. A jump back to the middle
 * sets a flag, so that the check does not take it for a swipe. The base init must come before
 * applyLayout, and applyLayout before the carousel or the progress bar is updated, because both
 * read m_layout.
 */
#include "screens/mainmenu/MainMenuView.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "data/QUtils.h"
#include "screens/mainmenu/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const GoalFont = "fonts/Arial Bold Italic.ttf";
// Scheduling, the isScheduled test and both unschedule calls must share this key, or a second
// check could run or one could be left behind.
const char* const SnapKey = "calculateScroll";
// The scale is the minimum plus a share of the range: 1.0 in the centre, 0.4 at a distance of
// scaleWidth.
constexpr float CardMinScale = 0.4f;
constexpr float CardScaleRange = 0.6f;

// Places set in applyLayout and moved again by the progress updates must both pass through here,
// or the bar's parts would drift apart on a tall frame.
stage::Point tall(stage::Point p) { return UIUtils::getIphone5PointInSmallClass(p.x, p.y); }

} // namespace

bool MainMenuView::init()
{
    if (!stage::Layer::init())
        return false;
    m_adjustingMenu = false;
    m_skipNextSnap = false;

    m_background = stage::Sprite::create("general-back.jpg");
    m_menuButton = stage::Button::create();
    m_headerLabel = KVLabelTTF::create(LocalizedText::get(QUtils::getStringKeyIdForProgram("MAIN_WELCOME"), "WELCOME"),
                                       BoldFont, 20);
    m_progressGroup = stage::Node::create();
    m_progressShadow = stage::Sprite::create("main-menu/progress-shadow.png");
    m_progressBar = stage::NineSlice::create("main-menu/progress-bar.png");
    m_progressMask = stage::Sprite::create("main-menu/upbarmask.png");
    m_distanceLabel = KVLabelTTF::create("VEL", GoalFont, 24);
    m_progressSlider = stage::Sprite::create("main-menu/progress-slider.png");
    m_progressIcon = stage::Sprite::create("main-menu/progress-icon.png");
    m_logoSprite = stage::Sprite::create("logo.png");
    m_moreAppsButton = stage::Button::create("", "Helvetica-Neue", 20);
    m_delimiter = stage::Sprite::create("delimiter.png");
    m_cells = stage::Array<SlidingMenuCell>::create();
    // All parts are checked together before the first one is used, so the set-up below needs no
    // null tests of its own.
    if (!m_background || !m_menuButton || !m_headerLabel || !m_progressGroup || !m_progressShadow || !m_progressBar
        || !m_progressMask || !m_distanceLabel || !m_progressSlider || !m_progressIcon || !m_logoSprite
        || !m_moreAppsButton || !m_delimiter || !m_cells)
        return false;

    m_background->setAnchorPoint({0, 0});
    addChild(m_background, -1);
    m_menuButton->setBackgroundSpriteForState(stage::Sprite::create("main-menu/open-menu-but.png"),
                                              stage::ControlState::Normal);
    m_menuButton->setBackgroundSpriteForState(stage::Sprite::create("main-menu/open-menu-but-pressed.png"),
                                              stage::ControlState::Highlighted);
    m_menuButton->setAdjustBackgroundImage(false);
    m_menuButton->setZoomOnTouchDown(false);
    m_menuButton->addTargetWithActionForControlEvents(
        this, [this](stage::Ref*, stage::ControlEvent) { showMenu(); }, stage::ControlEvent::TouchUpInside);
    addChild(m_menuButton);
    m_headerLabel->setHorizontalAlignment(stage::TextHAlignment::Center);
    m_headerLabel->enableShadow({0, -1}, stage::Color3B::black(), 90);
    addChild(m_headerLabel);
    addProgressElements();
    addChild(m_logoSprite);
    m_moreAppsButton->setVisible(false);
    addChild(m_moreAppsButton);
    addChild(m_delimiter);
    buildCarousel();
    // buildCarousel returns nothing and stops early when a part cannot be created, so its success
    // is read from what it left behind.
    return m_scrollingView != nullptr && m_cells->count() == CardCount;
}

void MainMenuView::addProgressElements()
{
    addChild(m_progressGroup);
    // The bar sits above its shadow and under the mask that rounds its ends.
    m_progressShadow->setAnchorPoint({0, 0.5f});
    m_progressGroup->addChild(m_progressShadow);
    // Anchored at the left end, the bar grows to the right when its width changes, and its
    // position never needs to move.
    m_progressBar->setAnchorPoint({0, 0.5f});
    m_progressGroup->addChild(m_progressBar);
    m_progressGroup->addChild(m_progressMask);
    m_distanceLabel->enableShadow({0, -1}, stage::Color3B::black(), 170);
    m_progressGroup->addChild(m_distanceLabel);
    m_progressGroup->addChild(m_progressSlider);
    m_progressGroup->addChild(m_progressIcon);
}

void MainMenuView::buildCarousel()
{
    m_scrollingView = MainMenuScrollView::create({480, 500});
    if (!m_scrollingView)
        return;
    m_scrollingView->setDelegate(this);
    addChild(m_scrollingView);
    for (int i = 0; i < CardCount; ++i) {
        SlidingMenuCell* card = SlidingMenuCell::createCell();
        if (!card)
            return;
        // Only the centred card's buttons take presses.
        const bool centre = i == CentreCard;
        card->getStartButton()->setEnabled(centre);
        card->getTipsButton()->setEnabled(centre);
        if (centre) {
            card->getStartButton()->addTargetWithActionForControlEvents(
                this, [this](stage::Ref*, stage::ControlEvent) { cellPressed(); }, stage::ControlEvent::TouchUpInside);
            card->getTipsButton()->addTargetWithActionForControlEvents(
                this, [this](stage::Ref*, stage::ControlEvent) { tipsPressed(); }, stage::ControlEvent::TouchUpInside);
        }
        m_cells->add(card);
        m_scrollingView->getContainer()->addChild(card);
    }
}

// Applies the places of one screen class and sizes the carousel. It needs the parts and all five
// cards that init creates.
bool MainMenuView::applyLayout(const Layout& layout)
{
    m_layout = layout;
    // A frame that cuts more of the sides than the class's own moves the menu button in.
    m_menuButton->setPosition(tall(layout.menuButton) + stage::Point(UIUtils::cutBeyondDesignFrame(), 0));
    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setMaxSize(layout.headerMax);
    m_headerLabel->setPosition(tall(layout.header));
    m_progressMask->setPosition(tall(layout.progressMask));
    m_distanceLabel->setFontSize(layout.goalFont);
    m_distanceLabel->setPosition(tall(layout.goalStart));
    m_progressShadow->setPosition(tall({layout.shadowStartX, layout.progressY}));
    m_progressBar->setPosition(tall({layout.progressX, layout.progressY}));
    m_progressBar->setPreferredSize({0, layout.barHeight});
    m_progressIcon->setPosition(tall({layout.progressX, layout.progressY}));
    m_progressSlider->setPosition(tall({layout.sliderOffsetX, layout.sliderY}));
    // A frame that cuts more of the sides shows the bar smaller, round its middle, as
    // the class's own frame shows it: both its ends and the goal label stay in.
    if (UIUtils::cutBeyondDesignFrame() > 0) {
        UIUtils::fitInsideVisibleWidth(m_progressGroup, 0, UIUtils::widthShownByDesignFrame());
        // A child at p is drawn at position + p * scale, so this position keeps the middle where
        // it was. With the middle at x 320 and a scale of 0.9 the group moves to 32, and 32 + 288
        // is 320 again.
        const stage::Point middle = tall(layout.progressMask);
        m_progressGroup->setPosition(middle * (1 - m_progressGroup->getScale()));
    }
    m_logoSprite->setPosition(layout.logo);
    m_moreAppsButton->setPosition(tall(layout.moreApps));
    m_delimiter->setPosition(tall(layout.delimiter));

    m_scrollingView->setViewSize(layout.carouselSize);
    m_scrollingView->setPosition(layout.carousel);
    const stage::Size card = cellAt(0)->getContentSize();
    // One page of extra width on each side gives three resting offsets. For a carousel 640 wide
    // and a spacing of 400 the content is 1440 wide; cards 1, 2 and 3 have their centres at 320,
    // 720 and 1120, and offsets 0, -400 and -800 bring them to the view's middle at 320.
    const float contentWidth = layout.carouselSize.width + 2 * layout.cardSpacing;
    m_scrollingView->setContentSize({contentWidth, layout.carouselSize.height});
    const float middleLeft = (contentWidth - card.width) / 2;
    for (int i = 0; i < CardCount; ++i)
        cellAt(i)->setPosition(middleLeft + layout.cardSpacing * (i - CentreCard) + card.width / 2, card.height / 2);
    // Must follow both size changes, since the bounds are worked out from the view size and the
    // content size.
    m_scrollingView->resetOffsets();
    return true;
}

void MainMenuView::setDelegate(MainMenu* delegate)
{
    m_delegate = delegate;
    for (int i = 0; i < CardCount; ++i)
        cellAt(i)->setDelegate(delegate);
}

// Returns null only when the array is missing; the index is not checked here, so callers stay
// within 0 to CardCount - 1.
SlidingMenuCell* MainMenuView::cellAt(int index) const
{
    return m_cells ? m_cells->at(static_cast<size_t>(index)) : nullptr;
}

float MainMenuView::firstPointOffset() const { return 0; }

// Half of the content's overhang, which is minus one cardSpacing after applyLayout. The third
// offset is twice this, so the three stay evenly spaced.
float MainMenuView::secondPointOffset() const
{
    return -(m_scrollingView->getContainer()->getContentSize().width - m_scrollingView->getViewSize().width) * 0.5f;
}

float MainMenuView::thirdPointOffset() const { return 2 * secondPointOffset(); }

// Draws the completed share of the plan. With 12 of 40 days done and a barWidth of 500 the bar is
// 150 wide, and the icon and the shadow move to its end. Without a delegate or pages the share is
// 0, which also avoids a division by zero.
void MainMenuView::updateProgressView()
{
    const int pages = m_delegate ? m_delegate->getMaxPages() : 0;
    const int done = m_delegate ? m_delegate->completedCount() : 0;
    const float r = pages > 0 ? static_cast<float>(done) / static_cast<float>(pages) : 0.0f;
    const float end = r * m_layout.barWidth;
    m_progressBar->setPreferredSize({end, m_layout.barHeight});
    // A bar narrower than one unit is hidden rather than drawn.
    m_progressBar->setVisible(end >= 1);
    m_progressShadow->setPosition(tall({end + m_layout.progressX, m_layout.progressY}));
    m_progressIcon->setPosition(tall({end + m_layout.progressX, m_layout.progressY}));
    // Up to 80 percent the goal label keeps its fixed place; beyond that it follows the bar's end,
    // goalBackOff to the left of it.
    if (r <= 0.8f)
        m_distanceLabel->setPosition(tall({m_layout.goalX, m_layout.goalY}));
    else
        m_distanceLabel->setPosition(tall({end + m_layout.progressX - m_layout.goalBackOff, m_layout.goalY}));
}

// The slider shows the viewed page, not the completed days, so it moves independently of the bar.
void MainMenuView::updateSlider(int page, int pages)
{
    const float r = pages > 0 ? static_cast<float>(page) / static_cast<float>(pages) : 0.0f;
    m_progressSlider->setPosition(tall({r * m_layout.barWidth + m_layout.sliderOffsetX, m_layout.sliderY}));
}

void MainMenuView::scrollViewDidScroll(stage::ScrollView*)
{
    const float x = m_scrollingView->getContentOffset().x;
    const float middle = m_scrollingView->getViewSize().width * 0.5f;
    for (int i = 0; i < CardCount; ++i) {
        SlidingMenuCell* card = cellAt(i);
        // The offset plus the card's place in the container is its centre as seen in the view.
        // With a scaleWidth of 400, a card 100 away from the middle gets (1 - 0.25) * 0.6 + 0.4 =
        // 0.85.
        const float d = std::fabs(x + card->getPosition().x - middle);
        const float scale = std::max(0.0f, (1 - d / m_layout.scaleWidth) * CardScaleRange + CardMinScale);
        card->setScale(scale);
        // The nearer card overlaps the farther one.
        const int z = static_cast<int>(scale * 100);
        // Reordering only on a change spares the container needless work on each frame of a
        // scroll.
        if (card->getZOrder() != z)
            m_scrollingView->getContainer()->reorderChild(card, z);
    }
    // Hidden during movement; calculateScroll brings it back when the carousel rests in the
    // middle.
    m_moreAppsButton->setVisible(false);
    // Set even while the view is not running: armSnap then does nothing, and onEnter picks the
    // check up.
    m_snapDue = true;
    armSnap();
}

void MainMenuView::armSnap()
{
    // The snap check runs on the frame after a scroll, never inside one. It is
    // scheduled only while due, so a menu left alone has no per-frame timer and
    // the desktop's window can sleep.
    if (!isRunning() || isScheduled(SnapKey))
        return;
    schedule(SnapKey, [this](float dt) {
        if (m_snapDue) {
            // Cleared before the call, because calculateScroll or a scroll it causes may set it
            // again; the timer then stays for another frame.
            m_snapDue = false;
            calculateScroll(dt);
        }
        // Still due (a finger holds the carousel): look again next frame.
        if (!m_snapDue)
            unschedule(SnapKey);
    });
}

void MainMenuView::onEnter()
{
    stage::Layer::onEnter();
    if (m_snapDue)
        armSnap();
}

void MainMenuView::setCarouselTouches(bool enabled) { m_scrollingView->setTouchEnabled(enabled); }

void MainMenuView::placeMoreAppsByDelegate()
{
    m_moreAppsButton->setVisible(m_delegate && m_delegate->getMoreAppsVisible());
}

// Decides what a scroll led to. The early returns cover a refill, a finger and a glide; after them
// the offset is either one of the three resting places or a point between them that needs a slide.
void MainMenuView::calculateScroll(float)
{
    // The jump of a refill is no swipe: nothing to snap.
    if (m_skipNextSnap) {
        m_skipNextSnap = false;
        setCarouselTouches(true);
        // If a finger is already down again, control falls through to the drag test below, which
        // keeps the check due.
        if (!m_scrollingView->isDragging())
            return;
    }
    // A finger holding the carousel still sends no scroll; look again next frame.
    if (m_scrollingView->isDragging()) {
        m_snapDue = true;
        return;
    }
    // A glide or a bounce back reports its own end; decide then.
    if (m_scrollingView->isDecelerating() || (m_scrollingView->isAnimatingScroll() && !m_adjustingMenu))
        return;
    const float x = m_scrollingView->getContentOffset().x;
    const float first = firstPointOffset(), second = secondPointOffset(), third = thirdPointOffset();
    // The comparisons are exact, which works because slides and jumps are given these same
    // computed values as targets.
    if (x == second) {
        setCarouselTouches(true);
        m_adjustingMenu = false;
        placeMoreAppsByDelegate();
        return;
    }
    if (x == first || x == third) {
        setCarouselTouches(true);
        // Cleared before the delegate is told, so a slide started from that call is not undone
        // afterwards.
        m_adjustingMenu = false;
        if (m_delegate)
            m_delegate->scrollMenuDidChanged(x == first ? -1 : +1);
        return;
    }
    // A slide is on its way and has not reached its target yet; starting another on each frame
    // would keep restarting it.
    if (m_adjustingMenu)
        return;
    // Touches stay off until one of the landing branches above turns them on again, so a finger
    // cannot interrupt the slide.
    setCarouselTouches(false);
    m_adjustingMenu = true;
    // With offsets 0, -400 and -800, x from about -267 upwards goes to the first, x below -560
    // goes to the third, and anything between returns to the middle. A day is thus turned well
    // before half a page.
    float target = second;
    if (x >= second / 1.5f)
        target = first;
    else if (x < second + (third - second) / 2.5f)
        target = third;
    // A day that does not exist is not a target: the bounds say where the plan ends.
    target = std::clamp(target, m_scrollingView->minContainerOffset().x, m_scrollingView->maxContainerOffset().x);
    m_scrollingView->setContentOffsetInDuration({target, 0}, SnapDuration);
}

// Setting m_adjustingMenu lets the snap check follow this slide and report its landing. The target
// is not clamped to the bounds here, so the caller must ask only for a day that exists.
void MainMenuView::slideToNeighbour(int step)
{
    setCarouselTouches(false);
    m_adjustingMenu = true;
    m_scrollingView->setContentOffsetInDuration({step < 0 ? firstPointOffset() : thirdPointOffset(), 0}, SnapDuration);
}

void MainMenuView::backSlideMenuToStartPosition()
{
    const stage::Point middle(secondPointOffset(), 0);
    // The jump reports a scroll only when it moves; an unused skip would eat a real snap.
    if (m_scrollingView->getContentOffset() != middle)
        m_skipNextSnap = true;
    m_scrollingView->setContentOffset(middle);
    // Called directly as well, so that the cards are rescaled and a check becomes due even when
    // the offset was already in the middle.
    scrollViewDidScroll(m_scrollingView);
}

// Builds the badge anew on each call; zero or a negative count just removes it.
void MainMenuView::setNewAlertValue(int count)
{
    if (m_alertSprite) {
        m_alertSprite->removeFromParent();
        m_alertSprite = nullptr;
    }
    if (m_alertValueLabel) {
        m_alertValueLabel->removeFromParentAndCleanup(true);
        m_alertValueLabel = nullptr;
    }
    if (count <= 0)
        return;
    m_alertSprite = stage::NineSlice::create("button-moreapps-counter.png", {9, 9, 2, 2});
    // The sizes are written for a font of 19 and scaled from there. A badgeFont of 38 gives a unit
    // of 2, so a count of 42 makes a badge 40 wide and 38 high.
    const float unit = m_layout.badgeFont / 19;
    const float width = count <= 9 ? 19 : count <= 99 ? 20 : 24;
    m_alertSprite->setPreferredSize({width * unit, 19 * unit});
    m_alertSprite->setPosition(tall(m_layout.badge));
    addChild(m_alertSprite);
    m_alertValueLabel = KVLabelTTF::create(std::to_string(count), BoldFont, m_layout.badgeFont * 0.7f);
    m_alertValueLabel->setPosition(tall(m_layout.badgeLabel));
    m_alertValueLabel->enableShadow({0, -1}, stage::Color3B::black(), 255);
    addChild(m_alertValueLabel);
}

void MainMenuView::showMenu()
{
    if (m_delegate)
        m_delegate->showMenu();
}

// The id is read from the centre card at the moment of the press, so it follows whatever day that
// card was last filled with.
void MainMenuView::cellPressed()
{
    if (m_delegate)
        m_delegate->cellPressed(cellAt(CentreCard)->getWorkoutId());
}

void MainMenuView::tipsPressed()
{
    SlidingMenuCell* card = cellAt(CentreCard);
    if (m_delegate)
        m_delegate->tipsPressed(card->getTipStateVar(), card->getWorkoutId());
}

void MainMenuView::onExit()
{
    // Only the timer is dropped. m_snapDue keeps its value, so a check cut off here is armed again
    // by onEnter.
    unschedule(SnapKey);
    stage::Layer::onExit();
}
