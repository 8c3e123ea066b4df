#pragma once

// ScrollView: a window of viewSize onto a larger container node. The content
// offset is the container's position: (0, 0) shows the container's lower-left
// corner at the view's lower-left corner, and negative offsets show more of its
// right and top. The content size of a scroll view is its container's size.
//
//   auto* list = stage::ScrollView::create({480, 694});
//   list->setDirection(stage::ScrollView::Direction::Vertical);
//   list->setContentSize({480, 936});
//   list->getContainer()->addChild(entry);
//   list->setContentOffset(list->minContainerOffset());      // scrolled to the top
//   list->setContentOffsetInDuration({-315, 0}, 0.2f);       // lands exactly
//
// Touches: targeted at priority 0 without swallowing, so controls in the content
// get the same touch. A finger has to move kDragThreshold points before the touch
// counts as a drag (until then it is a tap); from there the content follows it
// along the scrolling axes. On release a flick keeps going and slows down on the
// scheduler (by elapsed time, so the frame rate does not change where it stops)
// and stops at the bounds; content pulled past a bound goes back in
// kRelocateDuration. Drawing is clipped to the view rectangle.

#include "stage/Layer.h"

#include <vector>

namespace stage {

class ScrollViewDelegate;

class ScrollView : public Layer {
    STAGE_CREATABLE
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr int kDefaultTouchPriority = 0;
    static constexpr float kDragThreshold = 5;
    // Flick speed lost per second, as a fraction: speed(t) = v0 * exp(-rate * t).
    static constexpr float kDecelerationRate = 3;
    // Slower flicks (points per second) do not glide.
    static constexpr float kMinFlickSpeed = 30;
    static constexpr float kMaxFlickSpeed = 5000;
    static constexpr float kRelocateDuration = 0.15f;
    static constexpr int kAnimatedScrollTag = 0x5c00;

    // Without a container, an empty node of viewSize is made.
    static ScrollView* create(Size viewSize, Node* container = nullptr)
    {
        return stage::create<ScrollView>(viewSize, container);
    }

    ~ScrollView() override;

    void setViewSize(Size size);
    Size getViewSize() const { return m_viewSize; }
    Node* getContainer() const { return m_container; }
    void setContainer(Node* container);
    // The container's size.
    void setContentSize(Size size) override;

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    // Off: the content never leaves its bounds, not even under the finger.
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping)
    {
        if (clipping != m_clipping)
            Director::setNeedsRedraw();
        m_clipping = clipping;
    }
    bool isClippingToBounds() const { return m_clipping; }

    // Stops any glide or animation; not bounceable, the offset is clamped first.
    virtual void setContentOffset(Point offset, bool animated = false);
    // Moves the container there in the given time, telling the delegate every frame.
    virtual void setContentOffsetInDuration(Point offset, float seconds);
    Point getContentOffset() const;
    // The offsets that show the far corner and the origin of the content.
    virtual Point minContainerOffset() const;
    virtual Point maxContainerOffset() const;
    // Within the bounds; content smaller than the view sits at the top left.
    Point clampOffset(Point offset) const;
    // Brings content pulled past a bound back inside.
    void relocateContainer(bool animated);

    void setZoomScale(float scale);
    float getZoomScale() const;

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // A finger is down on the view.
    bool isDragging() const { return m_tracking && isTouchEnabled(); }
    // The finger went past the drag threshold (the touch is not a tap).
    bool isTouchMoved() const { return m_touchMoved; }
    bool isDecelerating() const { return m_decelerating; }
    bool isAnimatingScroll() const { return m_animating; }
    // Ends a glide or an animated offset where the content is now.
    void stopScrolling();

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void visit(Canvas& canvas) override;

protected:
    ScrollView() = default;
    using Layer::init;
    bool init(Size viewSize, Node* container);

    // Called after every change of the offset; tells the delegate. Subclasses that
    // follow the content (a table placing its cells) do their part first.
    virtual void didScroll();
    // Around a container moved by an action of one's own: while it runs the
    // delegate hears of each frame's position, and at the end of the final one.
    void beginAnimatedScroll();
    void endAnimatedScroll();
    // Sets the container's position and reports a change.
    void moveContainer(Point offset);
    Point touchPoint(const Touch* touch) const { return convertTouchToNodeSpace(touch); }
    Rect viewRect() const { return {{0, 0}, m_viewSize}; }
    // The touch is the finger this view follows.
    bool isTrackingTouch(const Touch* touch) const;

private:
    struct Sample {
        double time;
        Point point;
    };

    Point alongAxes(Point p) const;
    void notifyIfMoved();
    void startDeceleration(Point velocity);
    void decelerate(float dt);
    void stopDeceleration();
    Point flickVelocity() const;

    RefPtr<Node> m_container;
    ScrollViewDelegate* m_delegate = nullptr; // not retained
    Size m_viewSize;
    Direction m_direction = Direction::Both;
    bool m_bounceable = true;
    bool m_clipping = true;

    bool m_tracking = false; // one finger at a time
    int m_touchId = -1;
    Point m_touchStart;
    Point m_lastPoint;
    bool m_touchMoved = false;
    std::vector<Sample> m_samples;

    Point m_velocity;
    bool m_decelerating = false;
    bool m_animating = false;
    Point m_notifiedOffset;
};

} // namespace stage
