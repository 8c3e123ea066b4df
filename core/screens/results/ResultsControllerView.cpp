/*
 * Builds the widgets of the results screen in two passes and reports button presses to a delegate.
 * init creates the buttons, labels and value table with provisional sizes; applyLayout then sets
 * fonts, positions and width limits and keeps the layout for later calls. So applyLayout has to
 * run after a successful init and before layoutShareButton, showMap or noMap, which read the
 * stored layout. The view keeps no workout data: the controller writes the value labels, and the
 * share state is asked of the delegate whenever the icons are laid out.
 */
#include "screens/results/ResultsControllerView.h"

#include "app/UIUtils.h"
#include "data/DAO.h"
#include "data/LocalizedText.h"
#include "ui/TitledButton.h"
#include "stage/Director.h"
#include "stage/View.h"
#include "data/ConvertingUtils.h"

#include <algorithm>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";
const stage::Color3B Pale{201, 239, 238};
const stage::Color3B ShareTitleShadow{94, 177, 51};

// The texts the value labels hold until the controller fills them.
const char* const Placeholders[3][3] = {{"22.5", "22:00", "0.5"}, {"21.0", "20:00", "0.7"}, {"20.0", "20:01", "0.8"}};

} // namespace

// Makes a button with its two pictures, wires it to a method of this view and adds it as a child.
// A given title label becomes the button's own; without one the title is set later or left out.
// Returns null when the button cannot be made, which init treats as failure.
stage::Button* ResultsControllerView::makeButton(const char* normal, const char* pressed,
                                                 void (ResultsControllerView::*action)(), stage::Label* title)
{
    stage::Button* button = title ? stage::Button::create(title, nullptr) : stage::Button::create();
    if (!button)
        return nullptr;
    button->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::Sprite::create(pressed), stage::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->setZoomOnTouchDown(false);
    // The action fires when the finger lifts inside the button, so sliding off it cancels the
    // press.
    button->addTargetWithActionForControlEvents(
        this, [this, action](stage::Ref*, stage::ControlEvent) { (this->*action)(); },
        stage::ControlEvent::TouchUpInside);
    addChild(button);
    return button;
}

bool ResultsControllerView::init()
{
    if (!stage::Layer::init())
        return false;
    // Without its background picture the screen is not built (it was a null
    // dereference).
    m_background = UIUtils::addBackground(this, BackgroundPicture);
    if (!m_background)
        return false;

    m_closeButton = makeButton("nav-bar-button-round.png", "nav-bar-button-round-pressed.png",
                               &ResultsControllerView::closePressed);
    m_showAchButton
        = makeButton("logs/show-ach-but.png", "logs/show-ach-but-pressed.png", &ResultsControllerView::showAchPressed);
    // A fitted title: it must stay clear of the icons at the button's left end.
    m_shareButton = makeButton("long-but.png", "long-but-pressed.png", &ResultsControllerView::sharePressed,
                               KVLabelTTF::create(LocalizedText::get("SHARE_THIS", "Share This!"), BoldFont, 30));
    if (!m_closeButton || !m_showAchButton || !m_shareButton)
        return false;
    m_closeButton->setTitleForState(LocalizedText::get("CLOSE", "Close"), stage::ControlState::Normal);
    m_closeButton->setTitleTTFForState(BoldFont, stage::ControlState::Normal);
    m_shareButton->setTitleForState(LocalizedText::get("SHARE_THIS", "Share This!"), stage::ControlState::Normal);
    TitledButton::shadeTitles(m_shareButton, ShareTitleShadow, 255);

    // The size 20 is provisional, since applyLayout sets the real fonts. A failed label comes back
    // as null and is not added, so init checks the results before anything uses them.
    auto label = [this](const std::string& text, const char* font) {
        KVLabelTTF* made = KVLabelTTF::create(text, font, 20);
        if (made)
            addChild(made);
        return made;
    };
    m_headerLabel = label("", BoldFont);
    m_statisticLabel = label(LocalizedText::get("LOG_STATISTICS", "Statistics"), PlainFont);
    m_totalLabel = label(LocalizedText::get("LOG_TOTAL", "Total"), PlainFont);
    m_runningLabel = label(LocalizedText::get("LOG_RUNNING", "Running"), PlainFont);
    m_walkingLabel = label(LocalizedText::get("LOG_WALK", "Walking"), PlainFont);
    const bool metric = ConvertingUtils::isMetric();
    // One unit per column: distance, minutes, pace. The units are chosen once, here, so a view
    // already built keeps its tags if the metric setting changes.
    const std::string tags[3]
        = {ConvertingUtils::distanceUnitText(), LocalizedText::get("MIN", "MIN"),
           metric ? LocalizedText::get("HMINKM", "MIN/KM") : LocalizedText::get("HMINMI", "MIN/MI")};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            m_values[row][column] = label(Placeholders[row][column], BoldFont);
            m_tags[row][column] = label(tags[column], PlainFont);
            if (!m_values[row][column] || !m_tags[row][column])
                return false;
        }
    m_noMapLabel = label(LocalizedText::get("NO_GPS_DATA_FOUND", "No GPS data found"), PlainFont);
    // Checked together at the end, so applyLayout can use these labels without testing them.
    if (!m_headerLabel || !m_statisticLabel || !m_totalLabel || !m_runningLabel || !m_walkingLabel || !m_noMapLabel)
        return false;
    // Hidden until noMap is called, which happens when the workout has too few points for a map.
    m_noMapLabel->setVisible(false);
    return true;
}

// Places everything for one screen class. The order matters: fonts and positions come first, then
// the width limits worked out from them, and last the corrections for a screen that cuts off part
// of the design width.
bool ResultsControllerView::applyLayout(const Layout& layout)
{
    // Kept as a member because the share icons, the map rectangle and the no-data picture are
    // placed later, from other calls.
    m_layout = layout;
    m_closeButton->setPosition(UIUtils::getIphone5PointInSmallClass(layout.closeButton.x, layout.closeButton.y));
    m_closeButton->setTitleTTFSizeForState(layout.navTitleFont, stage::ControlState::Normal);
    // Comes after the font size is set, so the title is fitted at the size it will have.
    TitledButton::fitPlainTitle(m_closeButton, layout.navTitleMax);
    TitledButton::shadeTitles(m_closeButton, stage::Color3B::black());
    m_showAchButton->setPosition(UIUtils::getIphone5PointInSmallClass(layout.showAchButton.x, layout.showAchButton.y));
    m_shareButton->setPosition(layout.shareButton);
    // The share title was created as a KVLabelTTF in init, so it can take a size limit; a title of
    // another type would be left without one.
    if (auto* title = dynamic_cast<KVLabelTTF*>(m_shareButton->getTitleLabel()))
        title->setMaxSize(layout.shareTitleMax);
    m_shareButton->setTitleTTFSizeForState(layout.shareTitleFont, stage::ControlState::Normal);
    // Used once both networks have the workout, when layoutShareButton disables the button.
    m_shareButton->setTitleColorForState(Pale, stage::ControlState::Disabled);

    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setMaxSize(layout.headerMax);
    m_headerLabel->setPosition(UIUtils::getIphone5PointInSmallClass(layout.header.x, layout.header.y));
    m_headerLabel->addShadow(stage::Color3B::black(), 90, 0, -1);

    auto leftAligned = [](KVLabelTTF* label, stage::Point at, float font) {
        label->setFontSize(font);
        // Anchored at the middle of the left edge, so the text grows to the right from the given
        // point and a longer translation does not shift its start.
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(at);
    };
    leftAligned(m_statisticLabel, layout.statisticLabel, layout.sectionFont);
    leftAligned(m_totalLabel, layout.totalLabel, layout.sectionFont);
    leftAligned(m_runningLabel, layout.runningLabel, layout.rowNameFont);
    leftAligned(m_walkingLabel, layout.walkingLabel, layout.rowNameFont);
    m_runningLabel->setColor(Pale);
    m_walkingLabel->setColor(Pale);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            KVLabelTTF* value = m_values[row][column];
            value->setFontSize(layout.valueFont);
            value->setHorizontalAlignment(stage::TextHAlignment::Right);
            // Anchored at the right edge: columnX is where a column ends, and longer numbers grow
            // to the left, keeping the digits lined up with the unit tag below.
            value->setAnchorPoint({1, 0.5f});
            value->setPosition(layout.columnX[column], layout.rowY[row]);
            KVLabelTTF* tag = m_tags[row][column];
            tag->setFontSize(layout.tagFont);
            tag->setHorizontalAlignment(stage::TextHAlignment::Right);
            tag->setAnchorPoint({1, 0.5f});
            tag->setColor(Pale);
            // y grows upwards, so subtracting tagDrop puts the tag under its value: with a row at
            // 300 and a drop of 20 the tag sits at 280.
            tag->setPosition(layout.columnX[column], layout.rowY[row] - layout.tagDrop);
        }
    // A row's name ends before the widest distance its value column holds.
    if (auto* widest = KVLabelTTF::create("00.00", BoldFont, layout.valueFont)) {
        // The sample text is measured and never added to the screen. With the column ending at
        // 200, a sample 60 wide, a name starting at 20 and a name font of 20, values begin at 140
        // and the name gets 140 - 20 - 10 = 110 in width and 40 in height.
        const float valuesLeft = layout.columnX[0] - widest->getContentSize().width;
        for (KVLabelTTF* name : {m_runningLabel.get(), m_walkingLabel.get()})
            name->setMaxSize({valuesLeft - name->getPositionX() - layout.rowNameFont / 2, layout.rowNameFont * 2});
    }
    m_noMapLabel->setFontSize(layout.noMapFont);
    m_noMapLabel->setPosition(layout.noMapLabel);
    // The bar buttons are moved before the header is measured below; the other way round, the
    // header's room would be taken from their old places.
    UIUtils::keepInsideVisibleWidth(m_closeButton);
    UIUtils::keepInsideVisibleWidth(m_showAchButton);
    // The section labels keep the margin the design gives them from a cut edge.
    for (stage::Node* label : {m_statisticLabel.get(), m_totalLabel.get()})
        UIUtils::keepDesignMargin(label, getContentSize().width);
    // The header gives up the width the moved-in bar buttons take; the share bar
    // shrinks to the visible width.
    const float headerX = m_headerLabel->getPositionX();
    // The tighter side decides, as the header is limited by whichever button is nearer: with 250
    // clear of one and 270 of the other, a header allowed 300 is cut to 250. A header that already
    // fits keeps its design limit.
    const float headerRoom
        = std::min(UIUtils::widthClearOf(headerX, m_closeButton), UIUtils::widthClearOf(headerX, m_showAchButton));
    if (headerRoom < layout.headerMax.width)
        m_headerLabel->setMaxSize({headerRoom, layout.headerMax.height});
    UIUtils::fitInsideVisibleWidth(m_shareButton);
    return true;
}

// Draws the two network icons on the share button from the current share state. It can be called
// again at any time, since the old icons are removed first. Without a delegate both networks count
// as not shared.
void ResultsControllerView::layoutShareButton()
{
    const bool fbShared = m_delegate && m_delegate->isSharedTo(SocialNetworkFacebook);
    const bool twShared = m_delegate && m_delegate->isSharedTo(SocialNetworkTwitter);
    for (stage::Sprite* old : {m_fbSprite.get(), m_twSprite.get()})
        if (old)
            old->removeFromParent();
    m_fbSprite = stage::Sprite::create(fbShared ? "facebook-inactive.png" : "facebook-active.png");
    m_twSprite = stage::Sprite::create(twShared ? "twitter-inactive.png" : "twitter-active.png");
    if (!m_fbSprite || !m_twSprite)
        return;
    // Not yet shared at the left end, shared at the right end; Facebook first in each.
    const float middle = m_shareButton->getContentSize().height / 2;
    // The icons are children of the button, so x and y are in its own coordinates. A shared icon
    // sits on the middle line, an unshared one iconLeftDrop below it.
    auto place = [&](stage::Sprite* sprite, bool shared, float x) {
        sprite->setPosition(x, shared ? middle : middle - m_layout.iconLeftDrop);
        m_shareButton->addChild(sprite);
    };
    const auto& L = m_layout.iconLeftX;
    const auto& R = m_layout.iconRightX;
    if (!fbShared && !twShared) {
        place(m_fbSprite, false, L[0]);
        place(m_twSprite, false, L[1]);
    } else if (fbShared && twShared) {
        place(m_fbSprite, true, R[0]);
        place(m_twSprite, true, R[1]);
    } else {
        // With one network shared, that icon takes the outer slot R[1] and the other the first
        // left slot L[0]. For example, shared to Twitter alone: Facebook at L[0], Twitter at R[1].
        place(m_fbSprite, fbShared, fbShared ? R[1] : L[0]);
        place(m_twSprite, twShared, twShared ? R[1] : L[0]);
    }
    // Still enabled while at least one network is left to share to.
    m_shareButton->setEnabled(!(fbShared && twShared));
}

// Puts a still picture of the map where the live one was. The previous picture is removed first,
// so repeated calls do not stack up, and a null picture leaves the area empty.
void ResultsControllerView::showMap(stage::Sprite* stillPicture)
{
    hideMap();
    if (!stillPicture)
        return;
    m_mapSprite = stillPicture;
    const stage::Rect& r = m_layout.mapRect;
    // The rectangle's y counts down from the top of the design area.
    m_mapSprite->setAnchorPoint({0, 1});
    // The anchor is the picture's top left corner, so y is turned round: in a design 800 high, a
    // rectangle starting 100 from the top puts that edge at 700.
    m_mapSprite->setPosition(r.origin.x, designHeight() - r.origin.y);
    const stage::Size size = m_mapSprite->getContentSize();
    // Each axis is scaled on its own, so the picture fills the rectangle exactly even if its
    // proportions differ: 600 x 400 into 300 x 300 gives 0.5 and 0.75. An empty picture is skipped
    // to avoid dividing by zero.
    if (size.width > 0 && size.height > 0) {
        m_mapSprite->setScaleX(r.size.width / size.width);
        m_mapSprite->setScaleY(r.size.height / size.height);
    }
    addChild(m_mapSprite);
}

float ResultsControllerView::designHeight() const
{
    stage::View* view = stage::Director::getInstance()->getOpenGLView();
    // The running view's height is preferred, as it can differ from the one the layout was drawn
    // for; the layout's own value is the fallback when there is no view.
    return view ? view->getDesignResolutionSize().height : m_layout.designHeight;
}

void ResultsControllerView::hideMap()
{
    if (m_mapSprite)
        m_mapSprite->removeFromParent();
    m_mapSprite = nullptr;
}

void ResultsControllerView::noMap()
{
    // The picture is made once and reused on later calls. If it cannot be loaded, the label below
    // still tells the runner there is no data.
    if (!m_noMapSprite) {
        m_noMapSprite = stage::Sprite::create(NoMapPicture);
        if (m_noMapSprite) {
            m_noMapSprite->setPosition(m_layout.noMapPicture);
            // Over the background, under its own label.
            addChild(m_noMapSprite, -1);
        }
    }
    m_noMapLabel->setVisible(true);
}

// The three press handlers just pass the press on; with no delegate set, a press does nothing.
void ResultsControllerView::closePressed()
{
    if (m_delegate)
        m_delegate->backPressed();
}

void ResultsControllerView::sharePressed()
{
    if (m_delegate)
        m_delegate->sharePressed();
}

void ResultsControllerView::showAchPressed()
{
    if (m_delegate)
        m_delegate->showAchPressed();
}
