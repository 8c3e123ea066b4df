/*
 * Builds a two-position slider from a track picture, a knob and two words, and flips it on a tap.
 * A touch that begins inside the track is remembered and claimed; lifting it turns the state over
 * through setOn and then calls the owner's handler. Setting the state from code goes through setOn
 * alone, so the handler stays quiet.
 */
#include "screens/share/MapShareSwitch.h"

#include "data/LocalizedText.h"
#include "stage/MoveTo.h"
#include "stage/Touch.h"

bool MapShareSwitch::init()
{
    if (!stage::Layer::init())
        return false;
    stage::Sprite* back = stage::Sprite::create(BackPicture);
    m_knob = stage::Sprite::create(KnobPicture);
    if (!back || !m_knob)
        return false;
    const stage::Size size = back->getContentSize();
    setContentSize(size);
    back->setAnchorPoint({0, 0});
    addChild(back);
    const float font = size.height * 0.45f;
    m_onLabel = KVLabelTTF::create(LocalizedText::get("ON", "ON"), "fonts/Arial Bold.ttf", font);
    m_offLabel = KVLabelTTF::create(LocalizedText::get("OFF", "OFF"), "fonts/Arial Bold.ttf", font);
    if (!m_onLabel || !m_offLabel)
        return false;
    m_onLabel->setAnchorPoint({0, 0.5f});
    m_onLabel->setPosition(size.width * 0.22f, size.height / 2 + 1);
    m_offLabel->setAnchorPoint({1, 0.5f});
    m_offLabel->setPosition(size.width * 0.79f, size.height / 2 + 1);
    addChild(m_onLabel);
    addChild(m_offLabel);
    // knobX reads the content size, so this has to come after setContentSize. A track 100 wide
    // puts the knob at 28 when off and 72 when on.
    m_knob->setPosition(knobX(false), size.height / 2 + 2);
    addChild(m_knob);
    m_onLabel->setVisible(false);

    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

float MapShareSwitch::knobX(bool on) const { return getContentSize().width * (on ? 0.72f : 0.28f); }

void MapShareSwitch::setOn(bool on, bool animated)
{
    if (on == m_on)
        return;
    m_on = on;
    m_onLabel->setVisible(on);
    m_offLabel->setVisible(!on);
    const stage::Point target{knobX(on), m_knob->getPosition().y};
    // A slide still running would go on moving the knob after a direct setPosition, so it is
    // stopped first.
    m_knob->stopAllActions();
    if (animated)
        m_knob->runAction(stage::MoveTo::create(0.3f, target));
    else
        m_knob->setPosition(target);
}

bool MapShareSwitch::touchBegan(stage::Touch* touch)
{
    if (!isVisible())
        return false;
    const stage::Point at = convertToNodeSpace(touch->getLocation());
    m_touched = stage::Rect{{0, 0}, getContentSize()}.containsPoint(at);
    return m_touched;
}

void MapShareSwitch::touchEnded(stage::Touch*)
{
    if (!m_touched)
        return;
    m_touched = false;
    // The state changes before the handler runs, so isOn already agrees with the value handed
    // over.
    setOn(!m_on, true);
    if (m_changed)
        m_changed(m_on);
}
