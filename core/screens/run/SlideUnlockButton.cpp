/*
 * Drives a knob along a track whose ends come from its delegate. A touch that begins inside the
 * knob drags it between the limits and dims the delegate's two texts as it goes. Release at the
 * right limit calls shouldUnLock; release elsewhere, or a cancelled touch, runs slideBack, which
 * returns knob and texts over one shared duration. The delegate's limits are for the image, so the
 * knob's own limits are those less the image's offset.
 */
#include "screens/run/SlideUnlockButton.h"

#include "screens/run/BlinkingLabel.h"
#include "screens/run/SlideUnlockView.h"
#include "stage/FadeTo.h"
#include "stage/MoveTo.h"
#include "ui/KVLabelTTF.h"

#include <algorithm>

bool SlideUnlockButton::init(const char* image, float inset)
{
    if (!stage::Control::init())
        return false;
    m_butImage = stage::Sprite::create(image);
    if (!m_butImage)
        return false;
    m_butImage->setAnchorPoint({0, 0});
    m_butImage->setPosition(inset, inset);
    addChild(m_butImage);
    const stage::Size imageSize = m_butImage->getContentSize();
    setContentSize({imageSize.width + 2 * inset, imageSize.height + 2 * inset});
    setAnchorPoint({0, 0});
    return true;
}

float SlideUnlockButton::imageX() const { return m_butImage ? m_butImage->getPositionX() : 0; }

float SlideUnlockButton::minimumX() const { return m_delegate ? m_delegate->getStartCoordinate() - imageX() : 0; }

float SlideUnlockButton::maximumX() const
{
    return m_delegate ? static_cast<float>(m_delegate->getEndCoordinate()) - imageX() : 0;
}

bool SlideUnlockButton::touchBegan(stage::Touch* touch)
{
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    // A slide back still running would go on moving the knob against the finger.
    stopActionByTag(SlideBackActionTag);
    return true;
}

void SlideUnlockButton::touchMoved(stage::Touch* touch)
{
    if (!m_delegate)
        return;
    const float before = getPositionX();
    // Half the width is taken off so that the knob's middle, not its left edge, follows the
    // finger.
    const float x = std::clamp(getTouchLocation(touch).x - getContentSize().width / 2, minimumX(), maximumX());
    // The texts fade out as the knob comes up to them.
    const float start = m_delegate->getStartCoordinate();
    for (KVLabelTTF* label : {static_cast<KVLabelTTF*>(m_delegate->getSlideUnlockLabel()),
                              static_cast<KVLabelTTF*>(m_delegate->getSlideUnlockBlinkingLabel())}) {
        if (!label)
            continue;
        // The distance from the knob's leftmost x to the text's left edge. With start 32, image
        // offset 7 and a text 100 wide centred at 160 it is 85: opacity is 255 at x 25, 127 at
        // 67.5 and 0 from 110 on.
        const float reach = label->getPositionX() - start + imageX() - label->getContentSize().width / 2;
        const float faded = reach > 0 ? 1 - (before - start + imageX()) / reach : 0;
        label->setOpacity(static_cast<uint8_t>(255 * std::clamp(faded, 0.f, 1.f)));
    }
    setPositionX(x);
}

void SlideUnlockButton::touchEnded(stage::Touch*)
{
    // Exact equality works because touchMoved clamps to this same value, so a finger at or past
    // the limit leaves the knob precisely on it.
    if (m_delegate && getPositionX() == maximumX())
        m_delegate->shouldUnLock();
    else
        slideBack();
}

void SlideUnlockButton::touchCancelled(stage::Touch*) { slideBack(); }

float SlideUnlockButton::slideBackDuration() const
{
    if (!m_delegate)
        return 0;
    const float span = static_cast<float>(m_delegate->getEndCoordinate()) - m_delegate->getStartCoordinate();
    if (span <= 0)
        return 0;
    // The share of the track already covered, times the full duration: an image at 140 between 32
    // and 248 is halfway and takes 0.25 s.
    return std::max(0.f, (getPositionX() + imageX() - m_delegate->getStartCoordinate()) / span) * SlideBackFullDuration;
}

void SlideUnlockButton::slideBack()
{
    const float duration = slideBackDuration();
    stopActionByTag(SlideBackActionTag);
    stage::Action* back = runAction(stage::MoveTo::create(duration, {minimumX(), getPositionY()}));
    if (back)
        back->setTag(SlideBackActionTag);
    if (!m_delegate)
        return;
    for (stage::Node* label : {static_cast<stage::Node*>(m_delegate->getSlideUnlockLabel()),
                               static_cast<stage::Node*>(m_delegate->getSlideUnlockBlinkingLabel())})
        if (label) {
            // An earlier fade must not go on changing the opacity alongside the new one.
            label->stopAllActions();
            label->runAction(stage::FadeTo::create(duration, 255));
        }
}
