/*
 * Turns a finger on the volume track into levels from 0 to 100. A touch that begins on the track
 * sets m_pushed; moves then report levels while the finger is over the track, and lifting it
 * reports the finish. The track must be set before touches arrive, in the parent's coordinates.
 */
#include "screens/settings/QVolumePickController.h"

#include "screens/settings/GeneralSettingsView.h"
#include "stage/Touch.h"

#include <algorithm>

bool QVolumePickController::init()
{
    if (!stage::Layer::init())
        return false;
    m_backGround = stage::Sprite::create("volume-progress-mask.png");
    if (!m_backGround)
        return false;
    m_backGround->setAnchorPoint({0, 0});
    addChild(m_backGround);
    setContentSize(m_backGround->getContentSize());
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// On a track from 86 with width 300, x 206 gives 120 * 100 / 300 = 40. The cast drops the
// fraction, so 100 is reached only at the right end.
int QVolumePickController::levelAt(float parentX) const
{
    const Track t = getTrack();
    const int level = static_cast<int>((parentX - t.x) * 100 / t.width);
    return std::clamp(level, 0, 100);
}

// Both ends count as on the track; the height comes from the mask picture.
bool QVolumePickController::onTrack(stage::Touch* touch, float& parentX) const
{
    stage::Node* parent = getParent();
    if (!parent || !isVisible())
        return false;
    const stage::Point p = parent->convertTouchToNodeSpace(touch);
    const Track t = getTrack();
    const stage::Point origin = getPosition();
    const float height = getContentSize().height;
    parentX = p.x;
    return p.x >= t.x && p.x <= t.x + t.width && p.y >= origin.y && p.y <= origin.y + height;
}

bool QVolumePickController::touchBegan(stage::Touch* touch)
{
    float x = 0;
    if (!onTrack(touch, x))
        return false;
    m_pushed = true;
    if (m_delegate)
        m_delegate->volumePicked(levelAt(x));
    return true;
}

void QVolumePickController::touchMoved(stage::Touch* touch)
{
    float x = 0;
    if (m_pushed && onTrack(touch, x) && m_delegate)
        m_delegate->volumePicked(levelAt(x));
}

void QVolumePickController::touchEnded(stage::Touch* touch)
{
    if (!m_pushed)
        return;
    float x = 0;
    if (onTrack(touch, x) && m_delegate)
        m_delegate->volumePicked(levelAt(x));
    // The finish is reported even when the finger lifts off the track; the last reported level
    // then stands.
    m_pushed = false;
    if (m_delegate)
        m_delegate->volumePickFinished();
}

// No finish is reported, so no test sound follows, but levels already reported stay.
void QVolumePickController::touchCancelled(stage::Touch*) { m_pushed = false; }
