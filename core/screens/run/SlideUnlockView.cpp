/*
 * Builds the slider in two steps: init creates the background and both texts, then layout places
 * them and creates the knob, whose inset is known only there. The two labels hold the same text at
 * the same spot, the blinking one over the tinted one. The knob reports back through shouldUnLock,
 * which passes the unlock on to the delegate.
 */
#include "screens/run/SlideUnlockView.h"

#include "data/LocalizedText.h"

bool SlideUnlockView::init()
{
    m_backGround = stage::Sprite::create(BackgroundPicture);
    addChild(m_backGround);
    const std::string text = LocalizedText::get("SLIDE_TO_UNLOCK", "slide to unlock");
    m_slideUnlockLabel = KVLabelTTF::create(text.c_str(), "fonts/Arial.ttf", 15);
    m_slideUnlockBlinkingLabel = BlinkingLabel::create(text.c_str(), "fonts/Arial.ttf", 15);
    if (!m_backGround || !m_slideUnlockLabel || !m_slideUnlockBlinkingLabel)
        return false;
    addChild(m_slideUnlockLabel);
    addChild(m_slideUnlockBlinkingLabel);
    return true;
}

void SlideUnlockView::layout(float backgroundY, stage::Point labelCentre, float fontSize, float knobInset)
{
    m_backGround->setAnchorPoint({0, 0});
    m_backGround->setPosition(0, backgroundY);
    const stage::Size back = m_backGround->getContentSize();
    // The same gap is kept above the background as below it: a picture 40 high at y 5 makes the
    // slider 50 high.
    setContentSize({back.width, back.height + 2 * backgroundY});

    for (KVLabelTTF* label : {m_slideUnlockLabel.get(), static_cast<KVLabelTTF*>(m_slideUnlockBlinkingLabel.get())}) {
        label->setFontSize(fontSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(labelCentre);
    }
    m_slideUnlockLabel->setColor(LabelTint);
    m_slideUnlockBlinkingLabel->setColor(stage::Color3B::white());

    m_slideButton = SlideUnlockButton::create(KnobPicture, knobInset);
    if (!m_slideButton)
        return;
    m_slideButton->setDelegate(this);
    m_slideButton->setPosition(m_slideButton->minimumX(), 0);
    addChild(m_slideButton, 1);
    // Comes last because it measures from the knob's resting position and width.
    keepLabelsClearOfKnob(labelCentre, fontSize);
}

void SlideUnlockView::keepLabelsClearOfKnob(stage::Point labelCentre, float fontSize)
{
    // The text starts right of the knob at rest and ends before the track's arrows;
    // a text that fits around the design's centre stays there.
    const float margin = fontSize / 3;
    const float left = m_slideButton->getPositionX() + m_slideButton->getContentSize().width - margin;
    const float right = m_backGround->getContentSize().width * ArrowsStart - margin;
    // Widest text that can stay centred without crossing left: with left 100 and the centre at 240
    // that is 280, so a 300 wide text moves to the middle of the free span.
    const float centred = 2 * (labelCentre.x - left);
    for (KVLabelTTF* label : {m_slideUnlockLabel.get(), static_cast<KVLabelTTF*>(m_slideUnlockBlinkingLabel.get())}) {
        label->setMaxSize({right - left, fontSize * 2});
        if (label->getContentSize().width > centred)
            label->setPosition((left + right) / 2, labelCentre.y);
    }
}

void SlideUnlockView::shouldUnLock()
{
    // Without a delegate a completed slide does nothing.
    if (m_delegate)
        m_delegate->unLocked();
}
