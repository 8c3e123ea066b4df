/*
 * Builds and places the share screen's elements and passes what the user does to the controller.
 * init creates and wires the elements; applyLayout must follow, since it stores the layout that
 * the button, map and keyboard methods read later. The view keeps no selection of its own: the
 * controller sets the network pictures and calls layoutButtons after each change. The map square
 * is described by getMapRectangle, which serves both the native map and the sprite that replaces
 * it. A tap in the message field opens the keyboard, and the layer and the native map then move by
 * the same lift.
 */
#include "screens/share/ShareView.h"

#include "app/UIUtils.h"
#include "app/ViewFactory.h"
#include "data/LocalizedText.h"
#include "screens/share/ShareController.h"
#include "stage/NineSlice.h"
#include "stage/Touch.h"
#include "ui/TitledButton.h"

#include <algorithm>
#include <functional>

namespace {

const char* const BoldFont = "fonts/Arial Bold.ttf";
const char* const PlainFont = "fonts/Arial.ttf";
const char* const NavPicture = "nav-bar-button-round.png";
const char* const NavPressedPicture = "nav-bar-button-round-pressed.png";

// Points placed from the layout go through here. getMapRectangle makes its own correction instead,
// because its y counts from the top.
stage::Point tall(stage::Point p) { return UIUtils::getIphone5PointInSmallClass(p.x, p.y); }

// Gives both states the same picture, so a press does not change the icon; only a change of
// selection does.
void setPicture(stage::Button* button, const char* picture)
{
    button->setBackgroundSpriteForState(stage::NineSlice::create(picture), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::NineSlice::create(picture), stage::ControlState::Highlighted);
}

} // namespace

bool ShareView::init()
{
    if (!stage::Layer::init())
        return false;
    if (!UIUtils::addBackground(this, Background))
        return false;

    // The font sizes and limits given in init are only starting values; applyLayout sets those of
    // the screen class.
    m_headerLabel = KVLabelTTF::create(LocalizedText::get("SHARE_THIS_RUN", "Share This Run"), BoldFont, 20);
    m_closeButton = TitledButton::create(LocalizedText::get("CLOSE", "Close"), BoldFont, 18, NavPicture,
                                         NavPressedPicture, {80, 45});
    m_publishButton = TitledButton::create(LocalizedText::get("PUBLISH", "Publish"), BoldFont, 18, NavPicture,
                                           NavPressedPicture, {80, 50});
    m_socBackSprite = stage::Sprite::create("share/share-soc-back.png");
    m_labelBackSprite = stage::Sprite::create("share/share-input-back.png");
    m_shareMapSwitch = ViewFactory::createViewAs<SwitchControl>(ViewFactory::SwitchControlId);
    m_fbButton = stage::Button::create();
    m_twitterButton = stage::Button::create();
    m_shareField = stage::TextField::create(LocalizedText::get("ADD_MESSAGE", "Add a message(optional)..."), PlainFont,
                                            28, {400, 170});
    m_shareMapLabel = KVLabelTTF::create(LocalizedText::get("SHARE_MAP", "Share Map"), BoldFont, 15);
    // Created empty: the controller fills in this label and the program name when it is entered.
    m_shareLabel = KVLabelTTF::create(std::string(), PlainFont, 17);
    m_programName = KVLabelTTF::create(std::string(), BoldFont, 17);
    // One check for all elements, placed before the wiring and the addChild loop, which use them
    // unchecked. If one is missing, the view fails as a whole.
    if (!m_headerLabel || !m_closeButton || !m_publishButton || !m_socBackSprite || !m_labelBackSprite
        || !m_shareMapSwitch || !m_fbButton || !m_twitterButton || !m_shareField || !m_shareMapLabel || !m_shareLabel
        || !m_programName)
        return false;

    // The delegate is looked up when the button is pressed, not when it is wired, so init can run
    // before setDelegate. A press without a delegate does nothing.
    auto on = [this](stage::Button* button, std::function<void(ShareController&)> action) {
        button->addTargetWithActionForControlEvents(
            this,
            [this, action = std::move(action)](stage::Ref*, stage::ControlEvent) {
                if (m_delegate)
                    action(*m_delegate);
            },
            stage::ControlEvent::TouchUpInside);
    };
    on(m_closeButton, [](ShareController& c) { c.closeButtonPressed(); });
    on(m_publishButton, [](ShareController& c) { c.publishButtonPressed(); });
    on(m_fbButton, [](ShareController& c) { c.fbPressed(); });
    on(m_twitterButton, [](ShareController& c) { c.twitterPressed(); });
    m_shareMapSwitch->setDelegate(this);
    m_shareField->setDelegate(this);
    m_shareField->setTextColor({255, 255, 255});
    m_shareField->setPlaceholderColor({150, 170, 180});

    const std::initializer_list<stage::Node*> elements{
        m_headerLabel.get(),     m_closeButton.get(),    m_publishButton.get(), m_socBackSprite.get(),
        m_labelBackSprite.get(), m_shareMapSwitch.get(), m_fbButton.get(),      m_twitterButton.get(),
        m_shareField.get(),      m_shareMapLabel.get(),  m_shareLabel.get(),    m_programName.get()};
    for (stage::Node* node : elements)
        addChild(node);

    // The layer itself takes touches only for the message field: touchBegan refuses those outside
    // it, so they are not claimed here.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Places the elements created by init, so init must have succeeded. The narrow-frame corrections
// come last because they work from the final positions.
bool ShareView::applyLayout(const Layout& layout)
{
    // Kept because layoutButtons, the map methods and the keyboard handlers need these values
    // after this call.
    m_layout = layout;
    m_closeButton->setPosition(tall(layout.closeButton));
    m_publishButton->setPosition(tall(layout.publishButton));
    for (auto [button, max] : {std::pair{m_closeButton.get(), layout.closeTitleMax},
                               std::pair{m_publishButton.get(), layout.publishTitleMax}}) {
        TitledButton::setFontSize(button, layout.navTitleFont);
        // Each state has its own title label, so both get the limit; otherwise a title could
        // change size while pressed. A title that is not a KVLabelTTF is skipped.
        for (stage::ControlState state : {stage::ControlState::Normal, stage::ControlState::Highlighted})
            if (auto* title = dynamic_cast<KVLabelTTF*>(button->getTitleLabelForState(state)))
                title->setMaxSize(max);
    }
    m_headerLabel->setFontSize(layout.headerFont);
    m_headerLabel->setMaxSize(layout.headerMax);
    m_headerLabel->setPosition(tall(layout.header));
    m_headerLabel->addShadow(stage::Color3B::black(), 90, 0, -1);

    m_socBackSprite->setPosition(tall(layout.networksBack));
    for (stage::Button* button : {m_fbButton.get(), m_twitterButton.get()}) {
        button->setAdjustBackgroundImage(false);
        button->setAnchorPoint({0.5f, 0.5f});
    }
    m_fbButton->setPosition(tall(layout.fbButton));
    m_twitterButton->setPosition(tall(layout.twitterButton));
    // Gives both buttons a picture straight away; the controller sets the real selection on entry.
    setPostToFB(false);
    setPostToTwitter(false);

    // Anchored at the middle of the bottom edge, as the message field is, so the layout gives the
    // bottoms of both and their heights extend upwards.
    m_labelBackSprite->setAnchorPoint({0.5f, 0});
    m_labelBackSprite->setPosition(tall(layout.messageBackBottom));
    m_shareField->setFontSize(layout.messageFont);
    m_shareField->setDimensions(layout.messageSize);
    m_shareField->setAnchorPoint({0.5f, 0});
    m_shareField->setPosition(tall(layout.messageBottom));

    m_shareLabel->setFontSize(layout.shareFont);
    m_shareLabel->setDimensions({layout.shareLabelMax.width, 0});
    m_shareLabel->setMaxSize(layout.shareLabelMax);
    m_shareLabel->setHorizontalAlignment(stage::TextHAlignment::Left);
    // This label and the program name share one point. Anchored at its lower left, this one grows
    // upwards, while the program name, anchored at its upper left, hangs below. A message of
    // several lines therefore never runs into the name.
    m_shareLabel->setAnchorPoint({0, 0});
    m_shareLabel->setPosition(tall(layout.shareLabel));
    m_programName->setFontSize(layout.shareFont);
    m_programName->setMaxSize(layout.programNameSize);
    m_programName->setHorizontalAlignment(stage::TextHAlignment::Left);
    m_programName->setAnchorPoint({0, 1});
    m_programName->setPosition(tall(layout.shareLabel));

    m_shareMapLabel->setFontSize(layout.shareMapFont);
    m_shareMapLabel->setMaxSize(layout.shareMapMax);
    m_shareMapLabel->setAnchorPoint({0, 0.5f});
    m_shareMapLabel->setPosition(tall(layout.shareMapLabel));
    for (stage::Point at : layout.delimiters)
        if (stage::Sprite* line = stage::Sprite::create("delimiter.png")) {
            line->setPosition(tall(at));
            addChild(line);
        }
    // The row gives the lower-left corner; the control is placed by its centre.
    const stage::Size switchSize = m_shareMapSwitch->getContentSize();
    m_shareMapSwitch->setPosition(tall(layout.mapSwitch) + stage::Point(switchSize.width / 2, switchSize.height / 2));
    // On a frame narrower than the design the edge items move in so that they stay whole.
    for (stage::Node* node :
         {static_cast<stage::Node*>(m_closeButton.get()), static_cast<stage::Node*>(m_publishButton.get()),
          static_cast<stage::Node*>(m_shareMapLabel.get()), static_cast<stage::Node*>(m_shareMapSwitch.get())})
        UIUtils::keepInsideVisibleWidth(node);
    // The header gives up the width the moved-in bar buttons take; the message keeps
    // inside the visible width.
    const float headerX = m_headerLabel->getPositionX();
    // Measured after the bar buttons have been moved in, as their final places decide the room
    // left. The tighter side counts.
    const float headerRoom
        = std::min(UIUtils::widthClearOf(headerX, m_closeButton), UIUtils::widthClearOf(headerX, m_publishButton));
    // The width is only ever reduced: with a maximum of 280 and room for 250 and 230 beside the
    // buttons, it becomes 230; with room for 300 it stays 280.
    if (headerRoom < layout.headerMax.width)
        m_headerLabel->setMaxSize({headerRoom, layout.headerMax.height});
    // Replaces the size set above with one whose width is fitted to the visible frame; the height
    // stays as laid out.
    m_shareField->setDimensions({UIUtils::widthInsideVisible(layout.messageSize.width), layout.messageSize.height});
    return true;
}

// The screen has one switch, so the controller is told the state without the control.
void ShareView::switchControlStateChanged(bool on, SwitchControl*)
{
    if (m_delegate)
        m_delegate->switchControlStateChanged(on);
}

// Changes the picture only. Whether Facebook is selected is the controller's state.
void ShareView::setPostToFB(bool on) { setPicture(m_fbButton, on ? "facebook-active.png" : "facebook-inactive.png"); }

void ShareView::setPostToTwitter(bool on)
{
    setPicture(m_twitterButton, on ? "twitter-active.png" : "twitter-inactive.png");
}

// Brings the Publish button and the two network buttons in line with the selection and the shared
// marks. It reads the stored layout, so applyLayout must have run.
void ShareView::layoutButtons(bool anySelected, bool fbShared, bool twitterShared)
{
    m_publishButton->setEnabled(anySelected);
    m_publishButton->setOpacity(anySelected ? PublishEnabledOpacity : PublishDisabledOpacity);
    // True when exactly one network has the workout. With Facebook done and Twitter not, the
    // Facebook button is hidden and disabled and Twitter's moves to loneButtonX at its own height.
    // With none or both done, both buttons show in their usual places.
    const bool onlyOne = fbShared != twitterShared;
    m_fbButton->setVisible(!(onlyOne && fbShared));
    m_fbButton->setEnabled(m_fbButton->isVisible());
    m_twitterButton->setVisible(!(onlyOne && twitterShared));
    m_twitterButton->setEnabled(m_twitterButton->isVisible());
    const stage::Point fb = tall(m_layout.fbButton), twitter = tall(m_layout.twitterButton);
    m_fbButton->setPosition(onlyOne ? stage::Point{m_layout.loneButtonX, fb.y} : fb);
    m_twitterButton->setPosition(onlyOne ? stage::Point{m_layout.loneButtonX, twitter.y} : twitter);
}

// Keeps the first picture until hideMap is called. A null picture changes nothing, so a later call
// can still supply one.
void ShareView::showMap(stage::Sprite* picture)
{
    if (m_mapSprite || !picture)
        return;
    m_mapSprite = picture;
    const stage::Rect square = getMapRectangle();
    const float height = getContentSize().height;
    m_mapSprite->setAnchorPoint({0, 1});
    // Turns the rectangle's y, counted from the top, into the layer's, counted from the bottom: in
    // a layer 800 high, a square starting 300 down has its top at 500. The anchor at the upper
    // left makes that point the sprite's corner.
    m_mapSprite->setPosition(square.origin.x, height - square.origin.y);
    addChild(m_mapSprite);
}

// Clearing the member as well as removing the sprite lets the next showMap put up a fresh picture.
void ShareView::hideMap()
{
    if (!m_mapSprite)
        return;
    m_mapSprite->removeFromParent(true);
    m_mapSprite = nullptr;
}

// Adds the substitute picture once; entering the screen again does not stack a second one. If the
// picture could not be loaded, the next call tries again.
void ShareView::noMap()
{
    if (m_noMapSprite)
        return;
    m_noMapSprite = stage::Sprite::create("no-map-image.png");
    if (!m_noMapSprite)
        return;
    m_noMapSprite->setPosition(tall(m_layout.noMapCentre));
    addChild(m_noMapSprite);
}

// Works on a copy, so the stored layout stays as given and repeated calls do not add up the
// offset.
stage::Rect ShareView::getMapRectangle() const
{
    stage::Rect square = m_layout.mapRectangle;
    // The host counts from the top: a tall frame's extra rows are above the design.
    if (UIUtils::raisesTallRows())
        square.origin.y -= UIUtils::TallScreenOffset;
    return square;
}

// Converts the touch into the field's own space, so the test still holds when the keyboard has
// lifted the layer.
bool ShareView::insideField(stage::Touch* touch) const
{
    const stage::Point at = m_shareField->convertToNodeSpace(touch->getLocation());
    return stage::Rect{{0, 0}, m_shareField->getContentSize()}.containsPoint(at);
}

bool ShareView::touchBegan(stage::Touch* touch) { return isTouchEnabled() && insideField(touch); }

// The finger must be lifted inside the field as well as put down there; sliding off before lifting
// leaves the keyboard closed.
void ShareView::touchEnded(stage::Touch* touch)
{
    if (insideField(touch))
        m_shareField->attachWithIME();
}

// The flag makes a repeated attach harmless, as a second one would lift the layer twice. With a
// lift of 200, y goes from 0 to 200 and the controller gets the same 200 for the native map.
void ShareView::onTextFieldAttachWithIME(stage::TextField*)
{
    if (m_keyboardUp)
        return;
    m_keyboardUp = true;
    setPositionY(getPositionY() + m_layout.keyboardLift);
    if (m_delegate)
        m_delegate->keyboardShown(m_layout.keyboardLift);
}

// Undoes exactly one lift, and only if one was made. It takes the amount from the stored layout,
// so the layout must not change while the keyboard is up.
void ShareView::onTextFieldDetachWithIME(stage::TextField*)
{
    if (!m_keyboardUp)
        return;
    m_keyboardUp = false;
    setPositionY(getPositionY() - m_layout.keyboardLift);
    if (m_delegate)
        m_delegate->keyboardHidden(m_layout.keyboardLift);
}
