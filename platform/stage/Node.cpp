/*
 * Keeps a tree of nodes with their geometry, lifecycle, actions and timers. A parent holds
 * references to its children in m_children, sorted by z order, and each child's m_parent points
 * back and must change in step with that list. Geometry setters mark the transform dirty; it is
 * rebuilt when asked for, and world conversions chain it up through the parents. Entering and
 * exiting pass down the tree and resume or pause actions and timers, which the director's managers
 * keep per node. Loops that call lifecycle methods walk a copy of m_children, as callbacks may
 * change the list.
 */
#include "stage/Node.h"

#include "stage/Action.h"
#include "stage/ActionManager.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Scheduler.h"
#include "stage/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

namespace {
// One counter serves all nodes and starts at 1, so a later insertion gets a higher number
// whichever parent it goes to.
uint64_t nextOrderOfArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return *Director::sharedDirector()->getScheduler(); }
ActionManager& actionManager() { return *Director::sharedDirector()->getActionManager(); }
} // namespace

// Children can outlive their parent when someone else holds a reference, so their back pointers
// are cleared here.
Node::~Node()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

// --- children ---

void Node::insertChild(Node* child, int zOrder)
{
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    Director::setNeedsRedraw();
    // upper_bound places the child after siblings of equal z order: adding z 0 to a list with 0,
    // 0, 5 puts it at index 2. The search relies on the list being sorted already, so z orders
    // must not change in place.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                               [](int z, const RefPtr<Node>& c) { return z < c->m_zOrder; });
    m_children.emplace(at, child);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Node::addChild: no child");
        return;
    }
    if (child->m_parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, zOrder);
    child->m_tag = tag;
    child->m_parent = this;
    // Under a running parent the child is entered at once. m_parent is set before this so that its
    // callbacks find the parent; under a parent that is not running, the parent's own onEnter does
    // it later.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const
{
    // The invalid tag matches nothing, even if children carry it. Otherwise the first match in z
    // order wins, and only direct children are searched.
    if (tag == kInvalidTag)
        return nullptr;
    for (auto& child : m_children)
        if (child->m_tag == tag)
            return child.get();
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive until the exit callbacks and cleanup are done.
    RefPtr<Node> keep = child;
    // The child exits while m_parent is still set, so its callbacks can reach the parent. Without
    // cleanup its actions and timers are merely paused by onExit, and they resume when it enters a
    // tree again.
    if (m_running && child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // Callbacks may have moved the child already; erase only our own entry.
    if (child->m_parent != this)
        return;
    child->m_parent = nullptr;
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    if (it != m_children.end())
        m_children.erase(it);
    Director::setNeedsRedraw();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    auto children = m_children;
    // The parent is checked again for each child, as the exit callbacks of an earlier one may have
    // removed or moved it.
    for (auto& child : children)
        if (child->m_parent == this)
            detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    // Erasing the list entry could drop the last reference, so this one keeps the child alive
    // until it is inserted again.
    RefPtr<Node> keep = child;
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    if (it == m_children.end())
        return;
    // It must leave the list before insertChild changes its z order, or the sorted search would
    // break and the child would be listed twice. Reinsertion puts it last among equals even if the
    // z order is unchanged: A, B becomes B, A. No enter or exit callbacks run.
    m_children.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder)
{
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

// --- geometry ---

void Node::setPosition(Point position)
{
    // Timers set the same place again and again; only a move is a change.
    if (position == m_position)
        return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Point anchor)
{
    m_anchorPoint = anchor;
    markTransformDirty();
}

Point Node::getAnchorPointInPoints() const
{
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(Size size)
{
    m_contentSize = size;
    // The anchor in points is a fraction of the size, so a new size shifts the transform too.
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    markTransformDirty();
}

uint8_t Node::getDisplayedOpacity() const
{
    unsigned opacity = m_opacity;
    // The walk ends at the first ancestor that does not cascade, so those above it no longer
    // count, or once the product is zero. Division truncates: 128 under a parent of 128 gives
    // 16384 / 255 = 64.
    for (const Node* p = m_parent; p && p->m_cascadeOpacity && opacity; p = p->m_parent)
        opacity = opacity * p->m_opacity / 255;
    return static_cast<uint8_t>(opacity);
}

// Rebuilds the cached matrix only when a setter has marked it dirty; code that writes a geometry
// member directly must call markTransformDirty or the old matrix stays in use. The reference
// points at the cache, so copy it to keep a value across changes.
const AffineTransform& Node::nodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_transform;
    Point anchor = getAnchorPointInPoints();
    float x = m_position.x;
    float y = m_position.y;
    // Adding the anchor here cancels its subtraction below when there is no scale or rotation, so
    // the lower left corner lands on the position.
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees in a y-up space are a negative mathematical angle.
    float radians = -m_rotation * std::numbers::pi_v<float> / 180;
    float c = m_rotation == 0 ? 1 : std::cos(radians);
    float s = m_rotation == 0 ? 0 : std::sin(radians);
    AffineTransform t{c * m_scaleX, s * m_scaleX, -s * m_scaleY, c * m_scaleY, x, y};
    // Rotate and scale around the anchor: translate it to the origin first.
    if (anchor.x != 0 || anchor.y != 0) {
        // With size 100 x 50, anchor 0.5, 0.5, scale 2 and position (200, 100), the anchor is (50,
        // 25) and the translation becomes (200 - 100, 100 - 50) = (100, 50). The anchor itself
        // still lands on (200, 100).
        t.tx -= t.a * anchor.x + t.c * anchor.y;
        t.ty -= t.b * anchor.x + t.d * anchor.y;
    }
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each step puts the parent's transform outside what has been gathered, so a point goes
    // through the node first and the root last. The root's own transform is included.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(Point worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(Point nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(Point worldPoint) const
{
    // Measures from the anchor instead of the lower left corner: in a 100 x 50 node anchored at
    // its centre, the node point (60, 30) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(Point nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// The result is in the parent's space and covers this node's content size only, not children that
// reach beyond it.
Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect(Rect(Point(), m_contentSize)); }

// --- lifecycle ---

void Node::onEnter()
{
    // Set before the loop so that a child added by a callback is entered by addChild. The loop
    // tests it again because a callback may take this node out of the tree.
    m_running = true;
    resumeSchedulerAndActions();
    // A copy, as a child's onEnter may add or remove siblings. Children added
    // meanwhile were entered by addChild; removed ones are skipped.
    auto children = m_children;
    for (auto& child : children)
        if (child->m_parent == this && !child->m_running && m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    auto children = m_children;
    for (auto& child : children)
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    auto children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->m_parent == this)
            (*it)->onExitTransitionDidStart();
}

void Node::onExit()
{
    auto children = m_children;
    // Children exit in reverse order and before this node, which still counts as running until the
    // last line; entering goes the other way, parent first.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->m_parent == this && (*it)->m_running)
            (*it)->onExit();
    pauseSchedulerAndActions();
    m_running = false;
}

void Node::cleanup()
{
    // Drops actions and timers for the whole subtree, whereas onExit only pauses them. After this,
    // entering a tree again resumes nothing.
    stopAllActions();
    unscheduleAllSelectors();
    auto children = m_children;
    for (auto& child : children)
        child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: no action");
        return nullptr;
    }
    // On a node that is not running the action is added paused; onEnter resumes it.
    actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::schedule(const std::string& key, TimerCallback callback, float interval)
{
    schedule(key, std::move(callback), interval, kRepeatForever, 0);
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat, float delay)
{
    // The node and key together identify the timer, which starts paused unless the node is
    // running.
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay)
{
    // Zero repeats means a single call after the delay.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // The callback goes through the virtual update, so a subclass's override runs. It holds a bare
    // this and is valid only while the node lives.
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

} // namespace stage
