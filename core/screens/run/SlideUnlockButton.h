#pragma once

// SlideUnlockButton: the knob of the lock's slider. It takes a touch only inside
// itself, follows the finger along the track between the slider's limits, fades the
// slider's texts as it nears them, and on release either unlocks (at the right
// limit exactly) or slides back to the left limit.
//
//   auto* knob = SlideUnlockButton::create("slide_unlock_button.png", 10);  // image at (10, 10)
//   knob->setDelegate(slider);

#include "stage/Control.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"

class SlideUnlockView;

class SlideUnlockButton : public stage::Control {
    STAGE_CREATABLE
public:
    // The image sits at (inset, inset) inside a knob 2 x inset larger than it.
    static SlideUnlockButton* create(const char* image, float inset)
    {
        return stage::create<SlideUnlockButton>(image, inset);
    }

    virtual stage::Sprite* getButImage() const { return m_butImage; }
    virtual void setButImage(stage::Sprite* image) { m_butImage = image; }
    // Not retained: the slider owns the knob.
    virtual SlideUnlockView* getDelegate() const { return m_delegate; }
    virtual void setDelegate(SlideUnlockView* delegate) { m_delegate = delegate; }

    // Back to the left limit, faster the closer the knob already is.
    virtual void slideBack();
    // The left and right limits of the knob's x (the track's limits less the image's offset).
    float minimumX() const;
    float maximumX() const;
    // How long slideBack takes from where the knob is now.
    float slideBackDuration() const;

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

    static constexpr float SlideBackFullDuration = 0.5f;
    static constexpr int SlideBackActionTag = 0x51de;

protected:
    SlideUnlockButton() = default;
    using stage::Control::init;
    bool init(const char* image, float inset);

private:
    float imageX() const;

    stage::RefPtr<stage::Sprite> m_butImage;
    SlideUnlockView* m_delegate = nullptr;
};
