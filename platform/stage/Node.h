#pragma once

// Node: one element of the scene tree. It owns its children (drawn in z-order, then
// in the order they were added), keeps a plain back pointer to its parent, and
// carries the geometry a renderer needs: position, anchor point, content size,
// scale, rotation (degrees, clockwise), opacity and visibility.
//
//   auto* card = stage::Node::create();
//   card->setContentSize({200, 100});
//   card->setAnchorPoint({0.5f, 0.5f});
//   parent->addChild(card, 1, kCardTag);
//   card->runAction(stage::MoveTo::create(0.2f, {160, 240}));
//   card->schedule("tick", [card](float dt) { ... }, 1.0f);
//
// Lifecycle, one order everywhere: onEnter and onEnterTransitionDidFinish run on a
// node before its children (children in draw order); onExitTransitionDidStart and
// onExit run on the children first (in reverse draw order), then on the node. An
// override calls the base at the point where its own work should happen.
// Children added or removed while the tree walks itself (from onEnter, a timer or an
// action) are handled: a removed child is skipped, an added child is entered once.

#include "stage/Create.h"
#include "stage/Director.h"
#include "stage/Geometry.h"
#include "stage/Ref.h"
#include "stage/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

class Action;
class Canvas;
class Touch;

class Node : public Ref {
    STAGE_CREATABLE
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    static Node* create() { return stage::create<Node>(); }
    ~Node() override;

    // Children.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag); }
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }
    // Draw order: z-order, then insertion order. Do not add or remove children while
    // iterating this vector; take a copy when the loop body may change the tree.
    const std::vector<RefPtr<Node>>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return m_parent; }
    // Cleanup stops the actions and timers of the removed subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves the child to the end of its new z-order group.
    virtual void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int zOrder);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object) { m_userObject = object; }

    // Geometry, in the parent's space.
    virtual void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    void moveBy(Point delta) { setPosition(m_position + delta); }

    // Anchor point in unit coordinates of the content size: (0,0) lower left, (1,1)
    // upper right. Rotation and scale happen around it.
    virtual void setAnchorPoint(Point anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    const Size& getContentSize() const { return m_contentSize; }
    // When set, the position places the lower-left corner, whatever the anchor
    // (scenes and layers work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both scales are equal.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void scaleBy(float factor)
    {
        setScaleX(m_scaleX * factor);
        setScaleY(m_scaleY * factor);
    }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible)
    {
        if (visible != m_visible)
            Director::setNeedsRedraw();
        m_visible = visible;
    }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity)
    {
        if (opacity != m_opacity)
            Director::setNeedsRedraw();
        m_opacity = opacity;
    }
    uint8_t getOpacity() const { return m_opacity; }
    // Opacity multiplied by the displayed opacity of every ancestor chain link whose
    // parent cascades (off by default, as a fading layer fades only itself).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled)
    {
        if (enabled != m_cascadeOpacity)
            Director::setNeedsRedraw();
        m_cascadeOpacity = enabled;
    }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(Color3B color)
    {
        if (color != m_color)
            Director::setNeedsRedraw();
        m_color = color;
    }
    const Color3B& getColor() const { return m_color; }

    // Transforms. Node space has its origin at the lower-left corner of the content.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(Point worldPoint) const;
    Point convertToWorldSpace(Point nodePoint) const;
    // The same, relative to the anchor point.
    Point convertToNodeSpaceAR(Point worldPoint) const;
    Point convertToWorldSpaceAR(Point nodePoint) const;
    // Touch locations are in design coordinates.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and timers of this node and of every descendant.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Actions, run by the director's action manager; paused while not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Timers on the director's scheduler, keyed by name; paused while not running.
    // repeat counts the fires after the first one (kRepeatForever for no end).
    using TimerCallback = std::function<void(float dt)>;
    void schedule(const std::string& key, TimerCallback callback, float interval = 0);
    void schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat, float delay);
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { }
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing; the renderer provides these bodies (NodeDraw.cpp).
    virtual void visit(Canvas& canvas);
    virtual void draw(Canvas& canvas);

protected:
    Node() = default;
    bool init() { return true; }

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty()
    {
        m_transformDirty = true;
        Director::setNeedsRedraw();
    }

    std::vector<RefPtr<Node>> m_children;
    Node* m_parent = nullptr; // not retained: the parent owns us
    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    uint64_t m_orderOfArrival = 0;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    bool m_cascadeOpacity = false;
    bool m_running = false;
    uint8_t m_opacity = 255;
    Color3B m_color;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
};

} // namespace stage
