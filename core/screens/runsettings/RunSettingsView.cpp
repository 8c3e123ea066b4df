/*
 * Builds the run settings screen and passes what the user does on to the delegate. init creates
 * the nodes, wires the buttons and adds the children; a variant's init then hands its Layout to
 * applyLayout, which places them and pulls in what a narrow frame would cut. Button actions and
 * control callbacks test m_delegate when they fire, so the view can be shown before one is set.
 * For the panel form, removeStartAndMusic takes two of the buttons out again.
 */
#include "screens/runsettings/RunSettingsView.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "screens/runsettings/RunSettingsController.h"
#include "stage/Director.h"

#include <algorithm>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";

// Only for points on the frame. Points inside the music cell skip it, because the cell's own
// position has been through it and the children move with the cell.
stage::Point tall(stage::Point p) { return UIUtils::getIphone5PointInSmallClass(p.x, p.y); }

} // namespace

bool RunSettingsView::init()
{
    if (!stage::Layer::init())
        return false;
    m_background = stage::Sprite::create("general-back.jpg");
    m_headerLabel = KVLabelTTF::create(LocalizedText::get("RUN_SETTINGS", "RUN SETTINGS"), BoldFont, 20);
    m_closeButton = stage::Button::create(LocalizedText::get("CLOSE", "Close"), BoldFont, 20);
    m_gpsSwitch = ViewFactory::createViewAs<SwitchControl>(ViewFactory::SwitchControlId);
    m_gpsLabel = KVLabelTTF::create(LocalizedText::get("GPS", "GPS"), BoldFont, 15);
    m_indoorSelector = ViewFactory::createViewAs<SelectControl>(ViewFactory::SelectControlId);
    // The button gets no title: its texts and arrow are added to it below as children, so moving
    // or removing the cell takes them along.
    m_toMusicButton = stage::Button::create("", "Arial", 12);
    m_musicLabel = KVLabelTTF::create(LocalizedText::get("MUSIC", "Music"), BoldFont, 15);
    m_subLabel = KVLabelTTF::create("", PlainFont, 15);
    m_startButton = stage::Button::create(LocalizedText::get("BEGIN_TRAINING", "Begin"), BoldFont, 20);
    m_delimiterTop = stage::Sprite::create("delimiter.png");
    m_delimiterBottom = stage::Sprite::create("delimiter.png");
    m_arrow = stage::Sprite::create("cell-arrow.png");
    // The nodes are tested together before the first is used; the rest of init and applyLayout
    // dereference them without testing again.
    if (!m_background || !m_headerLabel || !m_closeButton || !m_gpsSwitch || !m_gpsLabel || !m_indoorSelector
        || !m_toMusicButton || !m_musicLabel || !m_subLabel || !m_startButton || !m_delimiterTop || !m_delimiterBottom
        || !m_arrow)
        return false;

    m_background->setAnchorPoint({0, 0});
    addChild(m_background, -1);
    m_headerLabel->setHorizontalAlignment(stage::TextHAlignment::Center);
    addChild(m_headerLabel);
    setPictures(m_closeButton, "nav-bar-button-round.png", "nav-bar-button-round-pressed.png");
    m_closeButton->addTargetWithActionForControlEvents(
        this,
        [this](stage::Ref*, stage::ControlEvent) {
            if (m_delegate)
                m_delegate->closeButtonPressed();
        },
        stage::ControlEvent::TouchUpInside);
    addChild(m_closeButton);
    m_gpsSwitch->setDelegate(this);
    addChild(m_gpsSwitch);
    m_gpsLabel->setAnchorPoint({0, 0.5f});
    m_gpsLabel->setHorizontalAlignment(stage::TextHAlignment::Left);
    addChild(m_gpsLabel);
    addChild(m_delimiterTop);
    addChild(m_delimiterBottom);
    // The on side is outdoor, so selectControlStateChanged can hand its flag to setOutdoor
    // unchanged.
    m_indoorSelector->setTextForOnButton(LocalizedText::get("OUTDOOR", "OUTDOOR"));
    m_indoorSelector->setTextForOffButton(LocalizedText::get("INDOOR", "INDOOR"));
    m_indoorSelector->setDelegate(this);
    m_indoorSelector->setAnchorPoint({0.5f, 0.5f});
    addChild(m_indoorSelector);

    setPictures(m_toMusicButton, "musik-select-cell.png", "musik-select-cell-pressed.png");
    m_toMusicButton->setAnchorPoint({0, 0});
    m_toMusicButton->addTargetWithActionForControlEvents(
        this,
        [this](stage::Ref*, stage::ControlEvent) {
            if (m_delegate)
                m_delegate->toMusicPressed();
        },
        stage::ControlEvent::TouchUpInside);
    addChild(m_toMusicButton);
    m_musicLabel->setAnchorPoint({0, 0.5f});
    m_musicLabel->setHorizontalAlignment(stage::TextHAlignment::Left);
    m_toMusicButton->addChild(m_musicLabel, 1);
    m_toMusicButton->addChild(m_arrow, 1);
    m_subLabel->setAnchorPoint({1, 0.5f});
    m_subLabel->setHorizontalAlignment(stage::TextHAlignment::Right);
    m_toMusicButton->addChild(m_subLabel, 1);

    setPictures(m_startButton, "long-but.png", "long-but-pressed.png");
    m_startButton->addTargetWithActionForControlEvents(
        this,
        [this](stage::Ref*, stage::ControlEvent) {
            if (m_delegate)
                m_delegate->startButtonPressed();
        },
        stage::ControlEvent::TouchUpInside);
    addChild(m_startButton);
    return true;
}

void RunSettingsView::setPictures(stage::Button* button, const char* normal, const char* pressed)
{
    button->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::Sprite::create(pressed), stage::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->setZoomOnTouchDown(false);
}

// Needs a successful init, which the variants ensure with &&, since it uses the nodes unchecked.
// The design places are set first and then corrected for the width, so the corrections must stay
// last.
bool RunSettingsView::applyLayout(const Layout& l)
{
    m_closeButton->setTitleTTFSizeForState(l.closeFont, stage::ControlState::Normal);
    m_closeButton->setPosition(tall(l.closeButton));
    m_headerLabel->setFontSize(l.headerFont);
    m_headerLabel->setMaxSize(l.headerMax);
    m_headerLabel->setPosition(tall(l.header));
    m_gpsLabel->setFontSize(l.gpsFont);
    m_gpsLabel->setMaxSize(l.labelMax);
    m_gpsLabel->setPosition(tall(l.gpsLabel));
    // The layout gives the lower left corner but the position is the centre's, so half the size is
    // added: a switch of 120 by 60 with its corner at (447, 1018) is placed at (507, 1048).
    m_gpsSwitch->setPosition(
        tall(l.gpsSwitch)
        + stage::Point(m_gpsSwitch->getContentSize().width / 2, m_gpsSwitch->getContentSize().height / 2));
    m_delimiterTop->setPosition(tall(l.delimiterTop));
    m_delimiterBottom->setPosition(tall(l.delimiterBottom));
    m_indoorSelector->setPosition(tall(l.indoorSelector));
    m_toMusicButton->setPosition(tall(l.musicButton));
    m_musicLabel->setFontSize(l.musicFont);
    m_musicLabel->setMaxSize(l.labelMax);
    m_musicLabel->setPosition(l.musicLabel);
    m_arrow->setPosition(l.arrow);
    m_subLabel->setFontSize(l.subFont);
    m_subLabel->setMaxSize(l.subMax);
    m_subLabel->setPosition(l.subLabel);
    m_startButton->setTitleTTFSizeForState(l.startFont, stage::ControlState::Normal);
    m_startButton->setPosition(tall(l.startButton));
    // On a frame narrower than the design the edge items move in so that they stay
    // whole; the header gives up the width the close button takes from it.
    const float width = getContentSize().width;
    for (stage::Node* node :
         {static_cast<stage::Node*>(m_gpsLabel.get()), static_cast<stage::Node*>(m_gpsSwitch.get()),
          static_cast<stage::Node*>(m_closeButton.get()), static_cast<stage::Node*>(m_musicLabel.get())})
        UIUtils::keepDesignMargin(node, width);
    // Measured after the loop above has moved the close button, whose new place decides the room.
    // With a headerMax 420 wide, a room of 380 narrows the label to 380, while 450 leaves it
    // alone.
    const float headerRoom = UIUtils::widthClearOf(m_headerLabel->getPositionX(), m_closeButton);
    if (headerRoom < l.headerMax.width)
        m_headerLabel->setMaxSize({headerRoom, l.headerMax.height});
    // In the music cell (as wide as the design) the choice's text stays before the arrow.
    const float arrowX = m_arrow->getPositionX();
    // The text is shifted by exactly the arrow's move, hence the x saved before it. With the arrow
    // at 678 and the text ending at 630, an arrow moved to 648 puts the text's end at 600, still
    // 48 apart.
    UIUtils::keepDesignMargin(m_arrow, width);
    m_subLabel->setPositionX(m_subLabel->getPositionX() + m_arrow->getPositionX() - arrowX);
    // The selector's back is as wide as the design; its two buttons are what must show.
    const stage::Rect on = m_indoorSelector->getOnButton()->boundingBox();
    const stage::Rect off = m_indoorSelector->getOffButton()->boundingBox();
    const float middle = m_indoorSelector->getContentSize().width / 2;
    // The farthest button edge from the selector's middle, doubled below into a width symmetric
    // about it. With the middle at 360 and buttons spanning 100 to 350 and 370 to 640, the
    // distances are 260, -10, -10 and 280, so the width to fit is 560.
    const float reach
        = std::max({middle - on.getMinX(), middle - off.getMinX(), on.getMaxX() - middle, off.getMaxX() - middle});
    UIUtils::fitInsideVisibleWidth(m_indoorSelector, 8, 2 * reach);
    UIUtils::fitInsideVisibleWidth(m_startButton);
    return true;
}

void RunSettingsView::switchControlStateChanged(bool on, SwitchControl* control)
{
    if (m_delegate && control == m_gpsSwitch)
        m_delegate->setGpsOn(on);
}

void RunSettingsView::selectControlStateChanged(bool on, SelectControl* control)
{
    if (m_delegate && control == m_indoorSelector)
        m_delegate->setOutdoor(on);
}

// The RefPtr members still hold both buttons after they leave the tree, so the getters keep
// returning them and the music text can still be set, unseen.
void RunSettingsView::removeStartAndMusic()
{
    if (m_startButton)
        m_startButton->removeFromParent();
    if (m_toMusicButton)
        m_toMusicButton->removeFromParent();
}
