/*
 * Scrolls a container node behind a view rectangle, driven by touches, glides, timed moves and
 * direct calls. The container's position is the only record of the offset; m_notifiedOffset
 * remembers what was last reported, so didScroll runs only on a real change. A touch stops any
 * motion, drags the content once past the threshold, and on release either starts a return to the
 * bounds or a glide. Timed moves are actions on the container, watched by a timer, while glides
 * are computed here frame by frame. stopScrolling ends both kinds and comes before a new offset is
 * set.
 */
#include "stage/ScrollView.h"

#include "stage/CallFunc.h"
#include "stage/Canvas.h"
#include "stage/Director.h"
#include "stage/MoveTo.h"
#include "stage/ScrollViewDelegate.h"
#include "stage/Sequence.h"
#include "stage/SimulationClock.h"
#include "stage/Touch.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

const char* const kDecelerateTimer = "stage.scrollview.decelerate";
const char* const kAnimatedScrollTimer = "stage.scrollview.animated";
// Only the last moments of a drag tell how fast it was let go.
constexpr double kFlickWindow = 0.1;

} // namespace

bool ScrollView::init(Size viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    m_viewSize = viewSize;
    if (!container) {
        container = Node::create();
        if (!container)
            return false;
        container->setContentSize(viewSize);
    }
    setContainer(container);
    return true;
}

ScrollView::~ScrollView()
{
    // The animation's last step calls back into us.
    if (m_container)
        m_container->stopActionByTag(kAnimatedScrollTag);
}

void ScrollView::setViewSize(Size size) { m_viewSize = size; }

void ScrollView::setContainer(Node* container)
{
    if (!container || container == m_container)
        return;
    if (m_container)
        removeChild(m_container, true);
    // The member takes its reference before the node leaves its former parent, which may have been
    // its only owner.
    m_container = container;
    container->removeFromParent(false);
    container->setIgnoreAnchorPointForPosition(false);
    // With the anchor in the lower-left corner, the position is the offset itself, and zooming
    // keeps that corner in place.
    container->setAnchorPoint({0, 0});
    addChild(container);
    Node::setContentSize(container->getContentSize());
    // The new container's starting position counts as already reported, so swapping containers
    // does not call didScroll.
    m_notifiedOffset = container->getPosition();
}

void ScrollView::setContentSize(Size size)
{
    Node::setContentSize(size);
    if (m_container)
        m_container->setContentSize(size);
}

Point ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Point(); }

// The offset at which the content's right and top edges meet the view's. A view 694 high with
// content 936 high gives -242; content smaller than the view gives a positive value.
Point ScrollView::minContainerOffset() const
{
    if (!m_container)
        return {};
    Size content = m_container->getContentSize();
    return {m_viewSize.width - content.width * m_container->getScaleX(),
            m_viewSize.height - content.height * m_container->getScaleY()};
}

Point ScrollView::maxContainerOffset() const { return {0, 0}; }

Point ScrollView::clampOffset(Point offset) const
{
    const Point lo = minContainerOffset();
    const Point hi = maxContainerOffset();
    // When the content is smaller than the view the bounds cross: keep its left
    // edge at the view's left and its top at the view's top.
    offset.x = lo.x > hi.x ? hi.x : std::clamp(offset.x, lo.x, hi.x);
    // Content 500 high in a view 694 high has the bounds 194 and 0, and 194 lifts it to the top.
    // Crossed bounds must not reach std::clamp, whose result is then undefined.
    offset.y = lo.y > hi.y ? lo.y : std::clamp(offset.y, lo.y, hi.y);
    return offset;
}

Point ScrollView::alongAxes(Point p) const
{
    switch (m_direction) {
    case Direction::Horizontal: return {p.x, 0};
    case Direction::Vertical: return {0, p.y};
    case Direction::Both: break;
    }
    return p;
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    if (!m_bounceable)
        offset = clampOffset(offset);
    if (animated) {
        setContentOffsetInDuration(offset, kRelocateDuration);
        return;
    }
    stopScrolling();
    moveContainer(offset);
}

// Does not clamp: setContentOffset does so beforehand when bouncing is off, and other callers
// choose their own target.
void ScrollView::setContentOffsetInDuration(Point offset, float seconds)
{
    stopScrolling();
    if (!m_container)
        return;
    if (seconds <= 0) {
        moveContainer(offset);
        return;
    }
    auto* move = MoveTo::create(seconds, offset);
    auto* done = CallFunc::create([this] { endAnimatedScroll(); });
    auto* sequence = Sequence::create({move, done});
    // stopScrolling and the destructor find the running move by this tag.
    sequence->setTag(kAnimatedScrollTag);
    m_container->runAction(sequence);
    beginAnimatedScroll();
}

void ScrollView::beginAnimatedScroll()
{
    m_animating = true;
    // The action moves the container without going through moveContainer, so this timer looks for
    // changes and reports them.
    schedule(kAnimatedScrollTimer, [this](float) { notifyIfMoved(); });
}

void ScrollView::endAnimatedScroll()
{
    m_animating = false;
    unschedule(kAnimatedScrollTimer);
    // The timer may not have seen the final position yet, so it is reported here.
    notifyIfMoved();
}

void ScrollView::stopScrolling()
{
    stopDeceleration();
    if (m_animating) {
        if (m_container)
            m_container->stopActionByTag(kAnimatedScrollTag);
        // A stopped sequence never reaches its closing step, so the end is handled by hand.
        endAnimatedScroll();
    }
}

void ScrollView::moveContainer(Point offset)
{
    if (!m_container)
        return;
    m_container->setPosition(offset);
    notifyIfMoved();
}

void ScrollView::notifyIfMoved()
{
    Point now = getContentOffset();
    if (now == m_notifiedOffset)
        return;
    // Stored before the call, so that a handler which moves the content again is compared with the
    // right offset and the same position is not reported twice.
    m_notifiedOffset = now;
    didScroll();
}

void ScrollView::didScroll()
{
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::relocateContainer(bool animated)
{
    Point clamped = clampOffset(getContentOffset());
    if (clamped == getContentOffset())
        return;
    if (animated) {
        setContentOffsetInDuration(clamped, kRelocateDuration);
    } else {
        stopScrolling();
        moveContainer(clamped);
    }
}

void ScrollView::setZoomScale(float scale)
{
    if (!m_container || scale <= 0 || scale == m_container->getScale())
        return;
    m_container->setScale(scale);
    // The delegate hears of the zoom before the offset is brought back into the new bounds.
    if (m_delegate)
        m_delegate->scrollViewDidZoom(this);
    if (!m_bounceable)
        relocateContainer(false);
}

float ScrollView::getZoomScale() const { return m_container ? m_container->getScale() : 1; }

// Touches.

void ScrollView::registerWithTouchDispatcher()
{
    // A finger held while touches were off never reported its end.
    m_tracking = false;
    m_touchMoved = false;
    Layer::registerWithTouchDispatcher();
}

bool ScrollView::isTrackingTouch(const Touch* touch) const { return m_tracking && touch->getId() == m_touchId; }

bool ScrollView::touchBegan(Touch* touch)
{
    if (m_tracking || !isVisible())
        return false;
    // A visible view under a hidden ancestor is not on screen and must not take the touch.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    Point p = touchPoint(touch);
    if (!viewRect().containsPoint(p))
        return false;
    // Only after the hit test, so a finger elsewhere does not halt a glide.
    stopScrolling();
    m_tracking = true;
    m_touchId = touch->getId();
    m_touchStart = m_lastPoint = p;
    m_touchMoved = false;
    m_samples.assign(1, {SimulationClock::shared().elapsed(), p});
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    Point p = touchPoint(touch);
    if (!m_touchMoved) {
        // Measured in all directions, so a sideways move in a vertical view also ends the tap.
        // m_lastPoint is still the start here: if the finger is first seen past the threshold at 6
        // points, the content moves by all 6.
        if ((p - m_touchStart).length() < kDragThreshold)
            return;
        m_touchMoved = true;
    }
    Point delta = alongAxes(p - m_lastPoint);
    m_lastPoint = p;
    double now = SimulationClock::shared().elapsed();
    m_samples.push_back({now, p});
    // The sample just added always survives this. After a long hold, a single move leaves only
    // that sample, and flickVelocity then returns zero.
    std::erase_if(m_samples, [now](const Sample& s) { return s.time < now - kFlickWindow; });
    Point offset = getContentOffset() + delta;
    if (!m_bounceable)
        offset = clampOffset(offset);
    moveContainer(offset);
}

Point ScrollView::flickVelocity() const
{
    if (m_samples.size() < 2)
        return {};
    double now = SimulationClock::shared().elapsed();
    // A finger that rested before lifting does not flick.
    if (now - m_samples.back().time > kFlickWindow)
        return {};
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    // Moves reported within one frame still took a frame.
    double span = std::max(last.time - first.time, double(Director::sharedDirector()->getAnimationInterval()));
    Point v = alongAxes(last.point - first.point) / float(span);
    float speed = v.length();
    if (speed > kMaxFlickSpeed)
        v = v * (kMaxFlickSpeed / speed);
    return v;
}

void ScrollView::touchEnded(Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    // m_touchMoved is left as it is, so isTouchMoved still tells a drag from a tap after release,
    // until the next touch begins.
    m_tracking = false;
    if (!m_touchMoved)
        return;
    // Content past a bound goes back, and the flick is dropped.
    if (clampOffset(getContentOffset()) != getContentOffset()) {
        relocateContainer(true);
        return;
    }
    Point v = flickVelocity();
    if (v.length() >= kMinFlickSpeed)
        startDeceleration(v);
}

void ScrollView::touchCancelled(Touch* touch)
{
    if (!isTrackingTouch(touch))
        return;
    m_tracking = false;
    relocateContainer(true);
}

void ScrollView::onExit()
{
    // The finger's end may not arrive after this, and a stale flag would make touchBegan refuse
    // every new touch.
    m_tracking = false;
    Layer::onExit();
}

// Gliding after a flick: the speed decays as exp(-rate * t), and each frame moves
// the content by the exact integral over its dt, so the path does not depend on
// the frame rate. Once slow, the content jumps to where the glide would come to
// rest, which is start + v0 / rate for any frame rate.

void ScrollView::startDeceleration(Point velocity)
{
    m_velocity = velocity;
    m_decelerating = true;
    schedule(kDecelerateTimer, [this](float dt) { decelerate(dt); });
}

void ScrollView::decelerate(float dt)
{
    if (!m_decelerating || dt <= 0)
        return;
    const float decay = std::exp(-kDecelerationRate * dt);
    // At 300 points per second and a rate of 3, the whole glide covers 100 points. A frame of 0.1
    // s covers about 25.9 and leaves a speed of about 222, which is good for the other 74.1.
    Point target = getContentOffset() + m_velocity * ((1 - decay) / kDecelerationRate);
    m_velocity = m_velocity * decay;
    bool finished = false;
    if (m_velocity.length() < kMinFlickSpeed) {
        // Below 30 points per second, less than 10 points are left, and they are covered in this
        // step.
        target = target + m_velocity / kDecelerationRate;
        finished = true;
    }
    Point clamped = clampOffset(target);
    // Reaching a bound on one axis ends the glide on both.
    if (clamped != target) {
        target = clamped;
        finished = true;
    }
    moveContainer(target);
    if (finished)
        stopDeceleration();
}

void ScrollView::stopDeceleration()
{
    if (!m_decelerating)
        return;
    m_decelerating = false;
    m_velocity = {};
    unschedule(kDecelerateTimer);
}

void ScrollView::visit(Canvas& canvas)
{
    if (!isVisible())
        return;
    if (!m_clipping) {
        Layer::visit(canvas);
        return;
    }
    // The clip box is the view rectangle in our own space.
    canvas.pushTransform(nodeToParentTransform());
    canvas.pushClip(viewRect());
    // The transform served only to place the clip; Layer::visit then starts from the same
    // transform as in the unclipped case.
    canvas.popTransform();
    Layer::visit(canvas);
    canvas.popClip();
}

} // namespace stage
