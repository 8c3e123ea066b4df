/*
 * Measures nodes in world points and compares the resulting boxes. worldBox gives the rectangles
 * that inside and overlap take, and both comparisons allow for small differences in layout.
 */
#include "SceneGeometry.h"

#include "app/UIUtils.h"
#include "stage/Director.h"
#include "stage/Node.h"

namespace testsupport {

stage::Rect worldBox(const stage::Node* node)
{
    // The bounding box is in the parent's coordinates, so the parent converts it; the node must
    // therefore have one.
    const stage::Rect box = node->boundingBox();
    const stage::Node* parent = node->getParent();
    const stage::Point a = parent->convertToWorldSpace(box.origin);
    const stage::Point b = parent->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height});
    return {a, {b.x - a.x, b.y - a.y}};
}

stage::Point centreOf(const stage::Node* node) { return UIUtils::worldCentre(node); }

bool inside(const stage::Rect& inner, const stage::Rect& outer)
{
    // An inner left edge at -0.4 still counts as inside an outer edge at 0, but -0.6 does not.
    return inner.origin.x >= outer.origin.x - 0.5f && inner.origin.y >= outer.origin.y - 0.5f
           && inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + 0.5f
           && inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + 0.5f;
}

bool overlap(const stage::Rect& a, const stage::Rect& b, float tolerance)
{
    // Strict comparisons, so boxes that only touch do not overlap. With tolerance 2, spans 0 to 10
    // and 8 to 18 share exactly 2 points and pass as apart.
    return a.origin.x < b.origin.x + b.size.width - tolerance && b.origin.x < a.origin.x + a.size.width - tolerance
           && a.origin.y < b.origin.y + b.size.height - tolerance
           && b.origin.y < a.origin.y + a.size.height - tolerance;
}

float leftEdgeWithDesignMargin(float designX)
{
    if (UIUtils::cutBeyondDesignFrame() <= 0)
        return designX;
    return stage::Director::sharedDirector()->getVisibleOrigin().x + designX;
}

} // namespace testsupport
