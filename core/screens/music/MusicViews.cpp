/*
 * Shared pieces for the music panels: buttons, header, slide and a test of what is on screen.
 * addHeader builds on the others, taking its close button from makeNavButton, which in turn gets
 * its look from setPictures, and shifting it by sideInset. Nothing is kept between calls, so the
 * results belong to the panel or caller that asked for them.
 */
#include "screens/music/MusicViews.h"

#include "app/UIUtils.h"
#include "data/LocalizedText.h"
#include "screens/music/MusicAlbumController.h"
#include "screens/music/MusikSelectorController.h"
#include "stage/CallFunc.h"
#include "stage/Director.h"
#include "stage/MoveTo.h"
#include "stage/Sequence.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <algorithm>

namespace {

constexpr uint8_t HeaderShadowOpacity = 90;
constexpr float HeaderGap = 4;

// Searches depth first, the node itself before its children, and stops at the first match. The
// dynamic_cast also accepts classes derived from T. A null node counts as not found, so
// selectorOnTop gives false for a null scene.
template<typename T> bool contains(stage::Node* node)
{
    if (!node)
        return false;
    if (dynamic_cast<T*>(node))
        return true;
    for (const auto& child : node->getChildren())
        if (contains<T>(child.get()))
            return true;
    return false;
}

} // namespace

bool MusicViews::selectorOnTop(stage::Node* scene)
{
    return contains<MusikSelectorController>(scene) && !contains<MusicAlbumController>(scene);
}

stage::Button* MusicViews::makeNavButton(const std::string& title, float fontSize, stage::Size titleMax)
{
    KVLabelTTF* label = KVLabelTTF::create(title, BoldFont, fontSize);
    if (!label)
        return nullptr;
    label->setMaxSize(titleMax);
    stage::Button* button = stage::Button::create(label, stage::Sprite::create("nav-bar-button-round.png"));
    if (!button)
        return nullptr;
    button->setTitleForState(title, stage::ControlState::Normal);
    setPictures(button, "nav-bar-button-round.png", "nav-bar-button-round-pressed.png");
    return button;
}

// Sets both states, so the button must not be null. A caller that wants no change on touch passes
// the same picture twice.
void MusicViews::setPictures(stage::Button* button, const char* normal, const char* pressed)
{
    button->setBackgroundSpriteForState(stage::Sprite::create(normal), stage::ControlState::Normal);
    button->setBackgroundSpriteForState(stage::Sprite::create(pressed), stage::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    button->setZoomOnTouchDown(false);
}

float MusicViews::sideInset()
{
    // Without a GL view there is no frame to measure and the inset is 0. A negative origin also
    // becomes 0, so an inset cannot push things outwards.
    const auto* director = stage::Director::getInstance();
    return director->getOpenGLView() ? std::max(0.0f, director->getVisibleOrigin().x) : 0.0f;
}

void MusicViews::slideTo(stage::Node* node, stage::Point to, std::function<void()> done)
{
    // An empty std::function throws when called, so without done the move runs alone instead of in
    // a sequence.
    if (!done) {
        node->runAction(stage::MoveTo::create(SlideDuration, to));
        return;
    }
    node->runAction(
        stage::Sequence::create({stage::MoveTo::create(SlideDuration, to), stage::CallFunc::create(std::move(done))}));
}

// header and close are written before they are checked, so use them only when this returns true.
// On false the panel has gained no child.
bool MusicViews::addHeader(stage::Node* panel, const HeaderRows& rows, bool tall, std::function<void()> closed,
                           KVLabelTTF*& header, stage::Button*& close)
{
    auto place = [tall](stage::Point p) { return tall ? UIUtils::getIphone5PointInSmallClass(p.x, p.y) : p; };
    header = KVLabelTTF::create("", BoldFont, 20);
    close = makeNavButton(LocalizedText::get("CLOSE", "Close"), rows.closeFont, rows.closeMax);
    if (!header || !close)
        return false;
    panel->addChild(header);
    header->setFontSize(rows.headerFont);
    // Centred, the header keeps clear of the close button (which moves in on a cut frame).
    const float closeRight = rows.closeButton.x + sideInset() + close->getContentSize().width / 2;
    // The header grows equally both ways from its centre, so the free space on the close button's
    // side is doubled. In HDPI, with a button 80 wide and an inset of 20, closeRight is 108 and
    // room is 2 * (240 - 108 - 4) = 256, which beats headerMax's 280. With no inset room is 296,
    // and 280 holds.
    const float room = 2 * (rows.header.x - closeRight - HeaderGap);
    header->setMaxSize({std::min(rows.headerMax.width, room), rows.headerMax.height});
    header->setPosition(place(rows.header));
    header->addShadow(stage::Color3B::black(), HeaderShadowOpacity, 0, -1);
    close->setPosition(place({rows.closeButton.x + sideInset(), rows.closeButton.y}));
    close->addTargetWithActionForControlEvents(
        panel, [closed = std::move(closed)](stage::Ref*, stage::ControlEvent) { closed(); },
        stage::ControlEvent::TouchUpInside);
    panel->addChild(close);
    return true;
}
