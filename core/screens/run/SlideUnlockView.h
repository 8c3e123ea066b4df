#pragma once

// SlideUnlockView: the slider that covers the bottom of the locked run screen. The
// runner slides its knob from the left limit to the right one to unlock; texts
// ("slide to unlock", with a bright band sweeping over it) fade as the knob nears
// them. The variants place it for their screen class and give the limits.
//
//   auto* slider = SlideUnlockViewHDPI::create();
//   slider->setDelegate(view);        // view->unLocked() when slid home
//   blockingNode->addChild(slider);

#include "screens/run/BlinkingLabel.h"
#include "screens/run/SlideUnlockButton.h"
#include "screens/run/SlideUnlockDelegate.h"
#include "stage/Node.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

class SlideUnlockView : public stage::Node {
public:
    // Tells the delegate; the knob calls it when released at the right limit.
    virtual void shouldUnLock();

    virtual KVLabelTTF* getSlideUnlockLabel() const { return m_slideUnlockLabel; }
    virtual void setSlideUnlockLabel(KVLabelTTF* label) { m_slideUnlockLabel = label; }
    virtual BlinkingLabel* getSlideUnlockBlinkingLabel() const { return m_slideUnlockBlinkingLabel; }
    virtual void setSlideUnlockBlinkingLabel(BlinkingLabel* label) { m_slideUnlockBlinkingLabel = label; }
    virtual stage::Sprite* getBackGround() const { return m_backGround; }
    virtual void setBackGround(stage::Sprite* sprite) { m_backGround = sprite; }
    virtual SlideUnlockButton* getSlideButton() const { return m_slideButton; }
    virtual void setSlideButton(SlideUnlockButton* button) { m_slideButton = button; }
    // Not retained: the run screen's view owns the slider.
    virtual SlideUnlockDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(SlideUnlockDelegate* delegate) { m_delegate = delegate; }

    // The knob image's left and right limits, in the slider's space.
    virtual float getStartCoordinate() const = 0;
    virtual int getEndCoordinate() const = 0;

    static constexpr const char* BackgroundPicture = "slide_unlock_back.png";
    static constexpr const char* KnobPicture = "slide_unlock_button.png";
    static constexpr stage::Color3B LabelTint{201, 239, 238};
    // Where the track's arrows begin, as a share of its width.
    static constexpr float ArrowsStart = 0.83f;

protected:
    SlideUnlockView() = default;
    // Creates the background, both texts and the knob; the variant places them.
    virtual bool init();
    // The variant's numbers: where the background sits, the texts' centre and size,
    // and the knob's inset (its image's offset inside it).
    void layout(float backgroundY, stage::Point labelCentre, float fontSize, float knobInset);
    void keepLabelsClearOfKnob(stage::Point labelCentre, float fontSize);

private:
    stage::RefPtr<KVLabelTTF> m_slideUnlockLabel;
    stage::RefPtr<BlinkingLabel> m_slideUnlockBlinkingLabel;
    stage::RefPtr<stage::Sprite> m_backGround;
    stage::RefPtr<SlideUnlockButton> m_slideButton;
    SlideUnlockDelegate* m_delegate = nullptr;
};
