#pragma once

// QVolumePickController: the voice volume track of the settings screen. A finger
// that goes down on the track claims the touch and sets the level from where it
// is (the track's start is 0, its end 100); moving along the track follows it,
// moving off it is ignored; lifting the finger ends the pick, and the view plays
// the test cue once. The variants give each screen class its track.
//
//   auto* picker = QVolumePickControllerHDPI::create();
//   picker->setDelegate(view);
//   view->addChild(picker);

#include "stage/Layer.h"
#include "stage/RefPtr.h"
#include "stage/Sprite.h"

#include <optional>

class GeneralSettingsView;

class QVolumePickController : public stage::Layer {
public:
    // The track in the parent's coordinates: from x for width points, over the
    // picker's own height.
    struct Track {
        float x = 0;
        float width = 1;
    };

    // The level a point along the track stands for, 0..100.
    int levelAt(float parentX) const;
    // The view's track when it differs from the class's (a frame that cuts the
    // screen's sides shortens it).
    void setTrack(Track track) { m_track = track; }
    Track getTrack() const { return m_track ? *m_track : track(); }

    virtual stage::Sprite* getBackGround() const { return m_backGround; }
    virtual void setBackGround(stage::Sprite* sprite) { m_backGround = sprite; }
    virtual bool getPushed() const { return m_pushed; }
    virtual void setPushed(bool pushed) { m_pushed = pushed; }
    // Not retained: the view holds the picker.
    virtual GeneralSettingsView* getDelegate() const { return m_delegate; }
    virtual void setDelegate(GeneralSettingsView* delegate) { m_delegate = delegate; }

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

protected:
    QVolumePickController() = default;
    bool init() override;
    virtual Track track() const = 0;

private:
    // The touch in the parent's coordinates; nullopt-like false when off the track.
    bool onTrack(stage::Touch* touch, float& parentX) const;

    stage::RefPtr<stage::Sprite> m_backGround;
    std::optional<Track> m_track;
    bool m_pushed = false;
    GeneralSettingsView* m_delegate = nullptr;
};
