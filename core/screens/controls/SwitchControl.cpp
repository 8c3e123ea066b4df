/*
 * Runs an on/off switch whose state changes at once while the knob and captions catch up. init
 * makes the parts, applyMetrics places them, and setOn either jumps through showState or starts a
 * tagged slide. A touch accepted in touchBegan flips the switch in touchEnded, which then tells
 * the delegate.
 */
#include "screens/controls/SwitchControl.h"

#include "data/LocalizedText.h"
#include "stage/CallFunc.h"
#include "stage/MoveTo.h"
#include "stage/Sequence.h"

namespace {

const char* const CaptionFont = "fonts/Arial Bold.ttf";

} // namespace

bool SwitchControl::init()
{
    if (!stage::Control::init())
        return false;
    m_delegate = nullptr;
    m_on = false;
    m_touching = false;
    m_backGround = stage::Sprite::create();
    m_onLabel = KVLabelTTF::create(LocalizedText::get("ON", "ON"), CaptionFont, 15);
    m_offLabel = KVLabelTTF::create(LocalizedText::get("OFF", "OFF"), CaptionFont, 15);
    m_mainSwitch = stage::Sprite::create();
    if (!m_backGround || !m_onLabel || !m_offLabel || !m_mainSwitch)
        return false;
    // The knob last, over the captions.
    addChild(m_backGround);
    addChild(m_onLabel);
    addChild(m_offLabel);
    addChild(m_mainSwitch);
    return true;
}

bool SwitchControl::applyMetrics(const Metrics& metrics)
{
    m_metrics = metrics;
    m_backGround->setTexture(BackgroundPicture);
    m_backGround->setAnchorPoint({0, 0});
    m_backGround->setPosition(0, 0);
    // Read after setTexture, since the sprite was created without a picture and the control takes
    // its size from it.
    const stage::Size size = m_backGround->getContentSize();
    setContentSize(size);
    m_mainSwitch->setTexture(KnobPicture);
    m_mainSwitch->setPosition(metrics.knobOffX, size.height / 2 + metrics.knobLift);

    m_offLabel->setHorizontalAlignment(stage::TextHAlignment::Right);
    m_offLabel->setAnchorPoint({1, 0.5f});
    m_offLabel->setPosition(metrics.offCaptionX, size.height / 2 + metrics.captionLift);
    m_offLabel->setFontSize(metrics.captionFont);
    m_offLabel->setMaxSize({metrics.offMaxWidth, metrics.captionFont * 2});

    m_onLabel->setHorizontalAlignment(stage::TextHAlignment::Left);
    m_onLabel->setAnchorPoint({0, 0.5f});
    m_onLabel->setPosition(metrics.onCaptionX, size.height / 2 + metrics.captionLift);
    m_onLabel->setFontSize(metrics.captionFont);
    m_onLabel->setMaxSize({metrics.onMaxWidth, metrics.captionFont * 2});
    // Both captions read at one size, whichever had to shrink to fit.
    m_onLabel->setFontSize(m_offLabel->getFontSize());
    showState(m_on);
    return true;
}

// Puts knob and captions in their final places at once. A running slide is stopped first, or it
// would go on moving the knob afterwards.
void SwitchControl::showState(bool on)
{
    m_offLabel->setVisible(!on);
    m_onLabel->setVisible(on);
    m_mainSwitch->stopActionByTag(kSlideTag);
    m_mainSwitch->setPosition(on ? m_metrics.knobOnX : m_metrics.knobOffX, m_mainSwitch->getPosition().y);
}

void SwitchControl::setOn(bool on, bool animated)
{
    if (on == m_on)
        return;
    // The state changes before the slide starts, so isOn gives the new value while the knob is
    // still moving.
    m_on = on;
    if (!animated) {
        showState(on);
        return;
    }
    const float y = m_mainSwitch->getPosition().y;
    const Metrics& m = m_metrics;
    KVLabelTTF* shown = on ? m_onLabel.get() : m_offLabel.get();
    KVLabelTTF* hidden = on ? m_offLabel.get() : m_onLabel.get();
    stage::RefPtr<KVLabelTTF> keepShown(shown), keepHidden(hidden);
    // Turning on goes by step 1, step 2 and the on stop; turning off takes the steps in reverse.
    // The new caption appears before the middle leg and the old one goes after it, so both show
    // for 0.12 of the 0.32 total. The callbacks hold references that keep the captions alive.
    auto* slide = stage::Sequence::create({
        stage::MoveTo::create(kFirstLeg, {on ? m.knobStep1X : m.knobStep2X, y}),
        stage::CallFunc::create([keepShown] { keepShown->setVisible(true); }),
        stage::MoveTo::create(kMiddleLeg, {on ? m.knobStep2X : m.knobStep1X, y}),
        stage::CallFunc::create([keepHidden] { keepHidden->setVisible(false); }),
        stage::MoveTo::create(kLastLeg, {on ? m.knobOnX : m.knobOffX, y}),
    });
    // A slide cut short may leave both captions visible; the new one starts from wherever the knob
    // is and sets both by its end.
    m_mainSwitch->stopActionByTag(kSlideTag);
    slide->setTag(kSlideTag);
    m_mainSwitch->runAction(slide);
}

bool SwitchControl::touchBegan(stage::Touch* touch)
{
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    m_touching = true;
    return true;
}

// Acts only on a touch that touchBegan accepted, and clears the mark before the delegate is
// called.
void SwitchControl::touchEnded(stage::Touch*)
{
    if (!m_touching)
        return;
    m_touching = false;
    // Keeps the control alive if the delegate releases it during the call.
    stage::RefPtr<SwitchControl> keepAlive(this);
    setOn(!m_on, true);
    if (m_delegate)
        m_delegate->switchControlStateChanged(isOn(), this);
}

void SwitchControl::touchCancelled(stage::Touch*) { m_touching = false; }
