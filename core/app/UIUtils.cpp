/*
 * Adjusts nodes to the part of the design that the screen really shows: it moves, scales or
 * measures them against the director's visible area. Without a view the node-changing helpers do
 * nothing and the measuring ones return a neutral value. cutBeyondDesignFrame supplies the
 * correction that widthShownByDesignFrame builds on, and keepDesignMargin leaves the actual move
 * to keepInsideVisibleWidth. The remaining helpers raise rows on tall screens, switch touches
 * through a subtree and add backgrounds.
 */
#include "app/UIUtils.h"

#include "stage/Director.h"
#include "stage/Layer.h"
#include "stage/Sprite.h"
#include "stage/Touch.h"
#include "stage/TouchDispatcher.h"
#include "stage/View.h"

#include <algorithm>

stage::Point UIUtils::getIphone5Point(float x, float y)
{
    return isIPhone5() ? stage::Point(x, y + TallScreenOffset) : stage::Point(x, y);
}

stage::Point UIUtils::getIphone5PointInSmallClass(float x, float y)
{
    return raisesTallRows() ? stage::Point(x, y + TallScreenOffset) : stage::Point(x, y);
}

bool UIUtils::raisesTallRows() { return isIPhone5() && ScreenClass::current() == ScreenClass::MDPI; }

stage::Point UIUtils::worldCentre(const stage::Node* node)
{
    // Half the content size is the centre in the node's own space, so the anchor point does not
    // enter into it. The node must not be null.
    const stage::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void UIUtils::setTouchesEnabledForNodeAndChilds(stage::Node* node, bool enabled)
{
    setTouchesEnabledForNodeAndChilds(node, enabled, nullptr);
}

void UIUtils::setTouchesEnabledForNodeAndChilds(stage::Node* node, bool enabled, stage::Node* excluded)
{
    // Stopping at the excluded node also spares everything beneath it, because the walk never
    // reaches its children.
    if (!node || node == excluded)
        return;
    if (auto* layer = dynamic_cast<stage::Layer*>(node))
        layer->setTouchEnabled(enabled);
    // A copy: switching touches must not disturb the walk if a child reacts by
    // changing the tree.
    auto children = node->getChildren();
    for (auto& child : children)
        setTouchesEnabledForNodeAndChilds(child, enabled, excluded);
}

void UIUtils::keepInsideVisibleWidth(stage::Node* node, float margin)
{
    auto* director = stage::Director::sharedDirector();
    if (!node || !director->getOpenGLView())
        return;
    const float left = director->getVisibleOrigin().x + margin;
    const float right = director->getVisibleOrigin().x + director->getVisibleSize().width - margin;
    const stage::Rect box = node->boundingBox();
    // A box wider than the room would stick out on one side wherever it moved, so it stays put.
    if (box.size.width > right - left)
        return;
    // The node moves by exactly its overhang: with the left limit at 10, a box starting at 4
    // shifts right by 6.
    if (box.getMinX() < left)
        node->setPositionX(node->getPositionX() + (left - box.getMinX()));
    else if (box.getMaxX() > right)
        node->setPositionX(node->getPositionX() - (box.getMaxX() - right));
}

void UIUtils::keepDesignMargin(stage::Node* node, float designWidth)
{
    constexpr float Tolerance = 2;
    auto* director = stage::Director::sharedDirector();
    if (!node || !director->getOpenGLView())
        return;
    const stage::Rect box = node->boundingBox();
    const float left = director->getVisibleOrigin().x;
    const float right = left + director->getVisibleSize().width;
    // An overhang of up to 2 points is tolerated. Beyond that the node gets back the smaller of
    // its two design margins, but at least 2. With a design width of 320, a box from 5 to 100 and
    // a visible left edge at 12, the margin is 5 and the box moves to 17.
    if (box.getMinX() < left - Tolerance || box.getMaxX() > right + Tolerance)
        keepInsideVisibleWidth(node, std::max(2.0f, std::min(box.getMinX(), designWidth - box.getMaxX())));
}

void UIUtils::fitInsideVisibleWidth(stage::Node* node, float margin, float shown)
{
    auto* director = stage::Director::sharedDirector();
    if (!node || !director->getOpenGLView())
        return;
    const float room = director->getVisibleSize().width - 2 * margin;
    const float width = shown > 0 ? shown : node->getContentSize().width;
    // Only shrinks: a width of 400 in a room of 300 gets scale 0.75, while a node that already
    // fits keeps its scale. The new scale replaces the old one, it does not multiply it.
    if (width > room && room > 0)
        node->setScale(room / width);
}

float UIUtils::cutBeyondDesignFrame()
{
    constexpr stage::Size SmallClassFrame{320, 480};
    auto* director = stage::Director::sharedDirector();
    if (!director->getOpenGLView())
        return 0;
    const float cut = director->getVisibleOrigin().x;
    if (ScreenClass::current() != ScreenClass::MDPI)
        return cut;
    const stage::Size design = director->getWinSize();
    const float scale = std::max(SmallClassFrame.width / design.width, SmallClassFrame.height / design.height);
    // The small class loses some width even on its own 320 x 480 frame, and that part must not
    // count. With a 320 x 465 design the scale is 1.032 and ownCut is 5, so a visible origin of 12
    // yields 7 and an origin of 5 yields 0.
    const float ownCut = (design.width - std::min(design.width, SmallClassFrame.width / scale)) / 2;
    // Less than half a point is rounding, not a narrower frame.
    return cut - ownCut > 0.5f ? cut - ownCut : 0;
}

float UIUtils::widthShownByDesignFrame()
{
    auto* director = stage::Director::sharedDirector();
    if (!director->getOpenGLView())
        return director->getWinSize().width;
    // The cut applies to both sides, hence twice: a visible width of 296 with a cut of 7 gives
    // 310.
    return director->getVisibleSize().width + 2 * cutBeyondDesignFrame();
}

float UIUtils::widthInsideVisible(float width, float margin)
{
    auto* director = stage::Director::sharedDirector();
    if (!director->getOpenGLView())
        return width;
    return std::max(0.0f, std::min(width, director->getVisibleSize().width - 2 * margin));
}

float UIUtils::widthClearOf(float centreX, const stage::Node* edge, float gap)
{
    if (!edge)
        return 0;
    const stage::Rect box = edge->boundingBox();
    // Measures from the centre to the nearer side of the edge node. The result is doubled because
    // a centred item grows both ways: centre 160, a box ending at 60 and a gap of 10 allow 180. A
    // box lying across the centre gives a negative distance and so 0.
    const float distance = box.getMaxX() <= centreX ? centreX - box.getMaxX() : box.getMinX() - centreX;
    return std::max(0.0f, 2 * (distance - gap));
}

stage::Sprite* UIUtils::addBackground(stage::Node* parent, const char* file)
{
    stage::Sprite* background = stage::Sprite::create(file);
    if (!background || !parent)
        return nullptr;
    background->setAnchorPoint({0, 0});
    // Order -1 keeps the picture behind children added at order 0, even those added earlier.
    parent->addChild(background, -1);
    return background;
}
