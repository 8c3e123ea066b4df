#pragma once

// MapShareSwitch: the on/off slider of the share screen's "Share Map" row. A tap
// anywhere on it flips it and tells its owner; setOn changes it silently.
// FIXME: the settings screens' SwitchControl (view id 8) takes its place once both
// are in one tree; this keeps its calls (isOn, setOn, the changed callback).
//
//   auto* toggle = MapShareSwitch::create();
//   toggle->setChangedHandler([this](bool on) { switchControlStateChanged(on); });
//   toggle->setOn(DAO::sharedObject()->isMapShare(), false);

#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"
#include "ui/KVLabelTTF.h"

#include <functional>

class MapShareSwitch : public stage::Layer {
    STAGE_CREATABLE
public:
    static constexpr const char* BackPicture = "radio-but-back.png";
    static constexpr const char* KnobPicture = "radio-but-slide.png";

    static MapShareSwitch* create() { return stage::create<MapShareSwitch>(); }

    virtual bool isOn() const { return m_on; }
    // Tells nobody; animated moves the knob in 0.3 s.
    virtual void setOn(bool on, bool animated);
    void setChangedHandler(std::function<void(bool on)> handler) { m_changed = std::move(handler); }
    stage::Sprite* getKnob() const { return m_knob; }

    bool touchBegan(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch*) override { m_touched = false; }

protected:
    MapShareSwitch() = default;
    bool init() override;

private:
    float knobX(bool on) const;

    bool m_on = false;
    bool m_touched = false;
    stage::RefPtr<stage::Sprite> m_knob;
    stage::RefPtr<KVLabelTTF> m_onLabel, m_offLabel;
    std::function<void(bool)> m_changed;
};
