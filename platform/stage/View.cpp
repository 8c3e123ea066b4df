/*
 * Works out one mapping between the window's frame pixels and the app's design points, and sends
 * touches through it. The frame size, the requested design size and the policy meet in
 * updateScale, which leaves a scale per axis and a viewport; both point conversions and the
 * visible area read those results. Touch input goes the same way whatever its phase: convert the
 * position, find or create the Touch for its id, then pass the batch to the dispatcher. Positions
 * are converted on arrival, so the frame and design sizes should be set before touches come in.
 */
#include "stage/View.h"

#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"

#include <algorithm>

namespace stage {

// Constructor and destructor are defined here because the header only forward-declares Touch and
// TouchDispatcher, and releasing the RefPtr members needs the complete types.
View::View() = default;

View::~View() = default;

void View::setFrameSize(float width, float height)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative sizes.
    // The size is stored even so, and updateScale falls back to a scale of 1.
    if (!(width > 0) || !(height > 0))
        log("View: frame size %gx%g is not usable; touches and scale stay neutral", width, height);
    m_frameSize = {width, height};
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!(width > 0) || !(height > 0)) {
        log("View: design resolution %gx%g ignored: both sides must be positive", width, height);
        return;
    }
    // The request is kept apart from m_designSize, which the fixed policies adjust; a later frame
    // resize then starts again from what was asked for.
    m_requestedDesignSize = {width, height};
    m_policy = policy;
    m_hasDesignResolution = true;
    updateScale();
}

void View::updateScale()
{
    m_designSize = m_hasDesignResolution ? m_requestedDesignSize : m_frameSize;
    const float frameW = m_frameSize.width, frameH = m_frameSize.height;
    // Guards the divisions below and those in the point conversions: neither scale may be zero.
    if (!(frameW > 0) || !(frameH > 0) || !(m_designSize.width > 0) || !(m_designSize.height > 0)) {
        m_scaleX = m_scaleY = 1;
        m_viewPort = {0, 0, frameW, frameH};
        return;
    }

    // For a 960x800 frame and a 480x800 design, sx is 2 and sy is 1. NoBorder takes 2 and
    // overflows vertically, ShowAll takes 1 and leaves side bars, FixedWidth takes 2 and cuts the
    // design height to 400, FixedHeight takes 1 and widens the design to 960.
    float sx = frameW / m_designSize.width;
    float sy = frameH / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::ExactFit: break;
    case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
    case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
    case ResolutionPolicy::FixedWidth:
        sy = sx;
        m_designSize.height = frameH / sx;
        break;
    case ResolutionPolicy::FixedHeight:
        sx = sy;
        m_designSize.width = frameW / sy;
        break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    const float w = m_designSize.width * sx, h = m_designSize.height * sy;
    // With the same sizes, NoBorder gives (0, -400, 960, 1600) and ShowAll gives (240, 0, 480,
    // 800).
    m_viewPort = {(frameW - w) / 2, (frameH - h) / 2, w, h};
}

Size View::getVisibleSize() const
{
    if (m_policy != ResolutionPolicy::NoBorder)
        return m_designSize;
    // In the NoBorder example this is 480x400, and getVisibleOrigin centres it at (0, 200).
    return {std::min(m_designSize.width, m_frameSize.width / m_scaleX),
            std::min(m_designSize.height, m_frameSize.height / m_scaleY)};
}

Point View::getVisibleOrigin() const
{
    if (m_policy != ResolutionPolicy::NoBorder)
        return {};
    Size visible = getVisibleSize();
    return {(m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2};
}

Point View::convertFramePointToDesign(Point p) const
{
    // The flip comes before the viewport offset, which is measured from the bottom here. Nothing
    // is clamped, so a touch on a bar gives a point outside the design area.
    const float fromBottom = m_frameSize.height - p.y;
    return {(p.x - m_viewPort.origin.x) / m_scaleX, (fromBottom - m_viewPort.origin.y) / m_scaleY};
}

Point View::convertDesignPointToFrame(Point p) const
{
    const float fromBottom = p.y * m_scaleY + m_viewPort.origin.y;
    return {p.x * m_scaleX + m_viewPort.origin.x, m_frameSize.height - fromBottom};
}

void View::setTouchDispatcher(TouchDispatcher* dispatcher) { m_dispatcher = dispatcher; }

void View::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Began, num, ids, xs, ys);
}

void View::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Moved, num, ids, xs, ys);
}

void View::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Ended, num, ids, xs, ys);
}

void View::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[])
{
    handleTouches(Phase::Cancelled, num, ids, xs, ys);
}

void View::handleTouches(Phase phase, int num, const int ids[], const float xs[], const float ys[])
{
    if (num <= 0 || !ids || !xs || !ys)
        return;
    // A touch may highlight what it lands on; the frame after it is drawn.
    Director::setNeedsRedraw();

    // The Touch objects stay alive for the whole dispatch, even once forgotten here.
    std::vector<RefPtr<Touch>> batch;
    for (int i = 0; i < num; ++i) {
        const Point location = convertFramePointToDesign({xs[i], ys[i]});
        auto found = m_touches.find(ids[i]);
        if (phase == Phase::Began) {
            // A begin for an id still down means its end was lost: start afresh.
            RefPtr<Touch> touch = Touch::create(ids[i], location);
            m_touches[ids[i]] = touch;
            batch.push_back(touch);
            continue;
        }
        if (found == m_touches.end())
            continue;
        RefPtr<Touch> touch = found->second;
        touch->moveTo(location);
        batch.push_back(touch);
        if (phase != Phase::Moved)
            m_touches.erase(found);
    }
    // Checked after the loop, so ids are tracked and forgotten correctly even while no dispatcher
    // is set.
    if (batch.empty() || !m_dispatcher)
        return;

    std::vector<Touch*> touches;
    touches.reserve(batch.size());
    for (auto& touch : batch)
        touches.push_back(touch.get());
    // A second reference, so a handler that replaces the view's dispatcher does not release the
    // one still running.
    RefPtr<TouchDispatcher> dispatcher = m_dispatcher;
    switch (phase) {
    case Phase::Began: dispatcher->touchesBegan(touches); break;
    case Phase::Moved: dispatcher->touchesMoved(touches); break;
    case Phase::Ended: dispatcher->touchesEnded(touches); break;
    case Phase::Cancelled: dispatcher->touchesCancelled(touches); break;
    }
}

} // namespace stage
