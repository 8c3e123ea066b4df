#pragma once

// SwitchControl: an on/off slider with a knob and "ON"/"OFF" captions. A tap
// anywhere on it (the finger may lift elsewhere) flips it with the knob's slide and
// then tells the delegate; setOn from code never does. The variants
// (SwitchControlIPhone, SwitchControlHDPI, SwitchControlXHDPI, view id 8) give the
// pictures and places of their screen class.
//
//   auto* gps = ViewFactory::createViewAs<SwitchControl>(ViewFactory::SwitchControlId);
//   gps->setDelegate(this);
//   gps->setOn(dao->isGpsOn(), false);

#include "screens/controls/SwitchControlDelegate.h"
#include "stage/Control.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

class SwitchControl : public stage::Control {
public:
    // What a screen class decides: pictures, knob stops and caption places, in
    // the control's own space (the background's lower left at 0, 0).
    struct Metrics {
        float knobOffX, knobStep1X, knobStep2X, knobOnX; // the slide's stops, off to on
        float knobLift; // above half height
        float offCaptionX, onCaptionX, captionLift;
        float captionFont;
        float offMaxWidth, onMaxWidth;
    };
    // Every class draws the same pictures at its own size.
    static constexpr const char* BackgroundPicture = "radio-but-back.png";
    static constexpr const char* KnobPicture = "radio-but-slide.png";
    // The three legs of the knob's slide.
    static constexpr float kFirstLeg = 0.1f, kMiddleLeg = 0.12f, kLastLeg = 0.1f;
    static constexpr int kSlideTag = 0x5a1d;

    virtual bool isOn() const { return m_on; }
    // Nothing happens when the state is already that one.
    virtual void setOn(bool on, bool animated);

    virtual stage::Sprite* getBackGround() const { return m_backGround; }
    virtual stage::Sprite* getMainSwitch() const { return m_mainSwitch; }
    virtual KVLabelTTF* getOnLabel() const { return m_onLabel; }
    virtual KVLabelTTF* getOffLabel() const { return m_offLabel; }
    // Not retained.
    virtual SwitchControlDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(SwitchControlDelegate* delegate) { m_delegate = delegate; }

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch*) override { }
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

protected:
    SwitchControl() = default;
    bool init() override;
    // The variant's init calls it after init().
    bool applyMetrics(const Metrics& metrics);

private:
    void showState(bool on);

    Metrics m_metrics{};
    stage::RefPtr<stage::Sprite> m_backGround;
    stage::RefPtr<stage::Sprite> m_mainSwitch;
    stage::RefPtr<KVLabelTTF> m_onLabel;
    stage::RefPtr<KVLabelTTF> m_offLabel;
    SwitchControlDelegate* m_delegate = nullptr;
    bool m_on = false;
    bool m_touching = false;
};
